#pragma once

#include "ui/FlowLayout.h"

/// Lays items in as many equal columns as fit. The items of a row are all as tall as its tallest.
class AdaptiveGrid : public FlowLayout
{
public:
    AdaptiveGrid(int minimumColumnWidth, int spacing, QWidget *parent = nullptr);

    [[nodiscard]] Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    [[nodiscard]] Arrangement arrangement(int width) const override;

private:
    int m_minimumColumnWidth;
};
