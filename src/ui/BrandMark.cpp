/*
 * Paints the icon that `Platform` supplies into a widget fixed to a square.
 */
#include "ui/BrandMark.h"

#include "ui/Platform.h"

#include <QPainter>

BrandMark::BrandMark(int side, QWidget *parent)
    : QWidget(parent)
    , m_icon(Platform::appIcon())
{
    setFixedSize(side, side);
}

void BrandMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_icon.paint(&painter, rect());
}
