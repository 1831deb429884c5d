/*
 * Paints a symbol over a rounded fill that follows the pointer, on top of what HoverButton
 * handles. The side is fixed, so a new symbol or ink needs only a repaint.
 */
#include "ui/IconButton.h"

#include "ui/Icons.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

using namespace StudioStyle;

IconButton::IconButton(const QString &title, QString icon, double size, QWidget *parent)
    : HoverButton(parent)
    , m_icon(std::move(icon))
    , m_size(size)
{
    setTitle(title);
    setToolTip(title);
}

void IconButton::setSymbol(const QString &icon)
{
    m_icon = icon;
    update();
}

void IconButton::setInk(Ink ink)
{
    m_ink = ink;
    update();
}

void IconButton::paintFace(QPainter &painter)
{
    // Pressing goes beyond a full hover: the unchecked fill rises from 0.09 to 0.144. A checked
    // button keeps 0.13 even without the pointer.
    const double pressure = isDown() ? 1.6 : hover();
    const QColor color = ink(palette(), isChecked() ? Ink::Accent : m_ink);
    Surfaces::fill(painter, rect(), cornerRadius(),
                   isChecked() ? faded(color, 0.13 + 0.06 * pressure) : primary(palette(), 0.09 * pressure));
    Icons::paint(painter, rect(), m_icon, m_size, color);
}
