/*
 * Scrolls its content without a frame or horizontal bar, and paints a focus ring on the viewport,
 * which each focus change repaints.
 */
#include "ui/ReadingArea.h"

#include "ui/Surfaces.h"
#include "ui/Theme.h"

#include <QPainter>

ReadingArea::ReadingArea(int ringRadius, QWidget *parent)
    : QScrollArea(parent)
    , m_ringRadius(ringRadius)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

void ReadingArea::focusInEvent(QFocusEvent *event)
{
    QScrollArea::focusInEvent(event);
    // The focus event reaches the scroll area, but the ring is on the viewport, a separate widget.
    viewport()->update();
}

void ReadingArea::focusOutEvent(QFocusEvent *event)
{
    QScrollArea::focusOutEvent(event);
    viewport()->update();
}

void ReadingArea::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    // The content widget is the viewport's child, so it paints over the ring.
    Surfaces::paintFocusRing(painter, viewport()->rect(), m_ringRadius, palette(), Theme::showsFocus(this));
}
