#pragma once

#include "ui/Fade.h"

#include <QGraphicsEffect>

/// Lifts a rounded widget while the pointer is over it: slightly larger, with a shadow.
class HoverLift : public QGraphicsEffect
{
public:
    /// The widget takes the effect over.
    HoverLift(QWidget *widget, int radius);

    [[nodiscard]] QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    int m_radius;
    Fade m_lift;
};
