/*
 * Paints a button as a filled shape with a symbol on top, in one of two looks. The icon comes from
 * setFace; the hover, pressed and enabled states are read afresh at each paint.
 */
#include "assistant/views/RoundButton.h"

#include "ui/Icons.h"
#include "ui/StudioStyle.h"
#include "ui/Theme.h"

using namespace StudioStyle;

namespace {

constexpr double symbolSize = 13;

}

RoundButton::RoundButton(Look look, QWidget *parent)
    : HoverButton(parent)
    , m_look(look)
{
}

void RoundButton::setFace(const Face &face)
{
    m_icon = face.icon;
    setTitle(face.title);
    setToolTip(face.toolTip);
}

void RoundButton::paintFace(QPainter &painter)
{
    // A press counts as 2, whatever hover returns: the quiet fill is 0.07 with hover at 0, 0.12 at
    // 1, and 0.17 when pressed.
    const double pressure = isDown() ? 2 : hover();
    if (m_look == Look::Quiet) {
        Surfaces::fill(painter, rect(), cornerRadius(), primary(palette(), 0.07 + 0.05 * pressure));
        Icons::paint(painter, rect(), m_icon, symbolSize, ink(palette(), Ink::Secondary));
        return;
    }
    Surfaces::fill(painter, rect(), cornerRadius(),
                   isEnabled() ? mixed(accent(palette()), Qt::black, 0.1 * pressure) : ink(palette(), Ink::Tertiary));
    if (Theme::showsFocus(this))
        Surfaces::stroke(painter, rect().adjusted(2, 2, -2, -2), cornerRadius(), Qt::white, 1.5);
    // Set after the fill, so it dims the symbol alone, and only when disabled on a dark palette.
    painter.setOpacity(isEnabled() || !isDark(palette()) ? 1 : disabledOpacity);
    Icons::paint(painter, rect(), m_icon, symbolSize, Qt::white);
}
