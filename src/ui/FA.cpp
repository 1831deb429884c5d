/*
 * Paints one symbol in a fixed square, whose side Icons::extent derives from the nominal size.
 */
#include "ui/FA.h"

#include "ui/Icons.h"

FA::FA(QString name, double size, Ink ink, QWidget *parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_size(size)
    , m_ink(ink)
{
    setFixedSize(Icons::extent(size), Icons::extent(size));
}

void FA::setSymbol(const QString &name, Ink ink)
{
    m_name = name;
    m_ink = ink;
    // The size stays the same, so a repaint is enough.
    update();
}

void FA::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Icons::paint(painter, rect(), m_name, m_size, StudioStyle::ink(palette(), m_ink));
}
