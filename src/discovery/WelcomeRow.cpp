/*
 * Draws a button as a card with a tinted icon tile, a title over a detail, and an arrow. The
 * geometry in paintFace follows from the height, which the size policy fixes to that of sizeHint.
 */
#include "discovery/WelcomeRow.h"

#include "ui/HoverLift.h"
#include "ui/Icons.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

using namespace StudioStyle;

WelcomeRow::WelcomeRow(Content content, QWidget *parent)
    : HoverButton(parent)
    , m_content(std::move(content))
{
    // Read from the member, since the argument has been moved from.
    setTitle(m_content.title);
    setAccessibleDescription(m_content.detail);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    new HoverLift(this, radius);
}

void WelcomeRow::paintFace(QPainter &painter)
{
    constexpr int tileSide = 38;
    constexpr int arrowWidth = 36;
    // A height of 62 gives a margin of 12 on three sides of the tile, and the text then starts at
    // x = 63.
    const int margin = (height() - tileSide) / 2;
    const QRect tile(margin, margin, tileSide, tileSide);
    const QRect text = rect().adjusted(tile.right() + 14, margin + 2, -arrowWidth, -margin - 2);
    const QColor tint = color(m_content.tint);

    Surfaces::paintCard(painter, rect(), radius, palette());
    if (isDown())
        Surfaces::fill(painter, rect(), radius, field(palette()));
    Surfaces::fill(painter, tile, 11, faded(tint, 0.22));
    // On a light palette the tint is mixed with the text colour to stand out from its own pale
    // tile; on a dark one it is used as it is.
    Icons::paint(painter, tile, m_content.icon, 15, isDark(palette()) ? tint : mixed(tint, primary(palette()), 0.4));
    Icons::paint(painter, QRect(text.right(), 0, arrowWidth, height()), "forward", 10, ink(palette(), Ink::Tertiary));

    painter.setPen(primary(palette()));
    painter.setFont(StudioStyle::font(14, QFont::DemiBold));
    painter.drawText(text, Qt::AlignTop, m_content.title);
    painter.setPen(ink(palette(), Ink::Secondary));
    painter.setFont(StudioStyle::font(TextStyle::Callout));
    painter.drawText(text, Qt::AlignBottom, m_content.detail);
}
