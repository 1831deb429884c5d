/*
 * Paints the grid's two kinds of buttons: a square icon that acts on a row and a dashed one that
 * adds a row. Both blend their colours by the hover fraction of the base class, and both take
 * their corner radius from cornerRadius().
 */
#include "board/grid/GridButtons.h"

#include "ui/Icons.h"
#include "ui/Surfaces.h"

#include <QPainter>

using namespace StudioStyle;

GridActionButton::GridActionButton(const QString &title, QString icon, QWidget *parent, Ink lit)
    : HoverButton(parent)
    , m_icon(std::move(icon))
    , m_lit(lit)
{
    setTitle(title);
    setToolTip(title);
    // A click can disable or delete the button, which would then pass the focus on to some other row.
    setFocusPolicy(Qt::TabFocus);
}

QSize GridActionButton::sizeHint() const
{
    return {21, 21};
}

void GridActionButton::paintFace(QPainter &painter)
{
    const QColor lit = ink(palette(), m_lit);
    // Applies to the icon as well as the ground, so a disabled button is pale as a whole.
    painter.setOpacity(isEnabled() ? 1 : 0.35);
    if (hover() > 0)
        Surfaces::fill(painter, rect(), cornerRadius(), faded(lit, (m_lit == Ink::Danger ? 0.12 : 0.07) * hover()));
    // The ground grows with the hover, but the icon changes colour at once, halfway through.
    Icons::paint(painter, rect(), m_icon, 10, hover() > 0.5 ? lit : ink(palette(), Ink::Secondary));
}

double GridActionButton::cornerRadius() const
{
    return 4;
}

GridDashedButton::GridDashedButton(const QString &title, const Look &look, QWidget *parent)
    : HoverButton(parent)
    , m_look(look)
{
    setTitle(title);
    setFont(StudioStyle::font(look.fontSize));
}

// The text plus its padding: margins of 10, 3, 10, 3 add 20 to the width and 6 to the height. It
// uses the font that the constructor sets.
QSize GridDashedButton::sizeHint() const
{
    return fontMetrics().size(Qt::TextSingleLine, text()).grownBy(m_look.padding);
}

void GridDashedButton::paintFace(QPainter &painter)
{
    const QColor lit = ink(palette(), Ink::Accent);
    if (isDown())
        painter.setOpacity(0.7);
    Surfaces::fill(painter, rect(), cornerRadius(), faded(lit, 0.06 * hover()));
    Surfaces::strokeDashed(painter, rect(), cornerRadius(), line(palette()), {.width = 1, .dash = 4, .gap = 3});
    painter.setPen(mixed(ink(palette(), Ink::Secondary), lit, hover()));
    // Starts at the left padding instead of being centred, so the text stays at the left when the
    // button is stretched.
    painter.drawText(rect().adjusted(m_look.padding.left(), 0, 0, 0), Qt::AlignVCenter, text());
}

double GridDashedButton::cornerRadius() const
{
    return m_look.radius;
}
