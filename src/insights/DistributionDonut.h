#pragma once

#include "insights/DistributionCard.h"

/// A distribution as a ring of rounded sectors, clockwise from the top, above one legend row per slice.
class DistributionDonut : public DistributionCard
{
    Q_OBJECT

public:
    explicit DistributionDonut(const QString &title, QWidget *parent = nullptr);

    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    [[nodiscard]] QList<QPainterPath> shapes() const override;
    void paintLegend(QPainter &painter) const override;

private:
    struct LegendRow;

    [[nodiscard]] QList<LegendRow> legendRows(int width) const;
};
