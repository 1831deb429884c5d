#pragma once

#include "ui/HoverButton.h"

/// A square button that shows only a symbol; its title is its tooltip. It takes the accent colour while checked.
class IconButton : public HoverButton
{
    Q_OBJECT

public:
    static constexpr int side = 26;

    IconButton(const QString &title, QString icon, double size, QWidget *parent = nullptr);

    void setSymbol(const QString &icon);

    [[nodiscard]] QSize sizeHint() const override { return {side, side}; }

protected:
    void paintFace(QPainter &painter) override;

private:
    QString m_icon;
    double m_size;
};
