/*
 * Fixes one dimension at a single pixel, leaves the other to the layout and fills the whole
 * rectangle.
 */
#include "ui/Divider.h"

#include "ui/StudioStyle.h"

#include <QPainter>

Divider::Divider(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(1);
    else
        setFixedWidth(1);
}

void Divider::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), StudioStyle::line(palette()));
}
