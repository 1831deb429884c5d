#include "ui/BrandMark.h"

#include "ui/Platform.h"

#include <QPainter>

BrandMark::BrandMark(int side, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(side, side);
}

void BrandMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Platform::appIcon().paint(&painter, rect());
}
