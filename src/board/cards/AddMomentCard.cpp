/*
 * Draws a button as a dashed card with a plus sign above its title, blending from neutral tones to
 * the accent colour as hover grows. Clicks are left to whoever creates it.
 */
#include "board/cards/AddMomentCard.h"

#include "ui/Icons.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QPainter>

using namespace StudioStyle;

namespace {

constexpr double symbolSize = 22;
constexpr int gap = 10;

}

AddMomentCard::AddMomentCard(QWidget *parent)
    : HoverButton(parent)
{
    setTitle("Ajouter un moment");
    setFont(StudioStyle::font(TextStyle::Callout, QFont::Medium));
}

QSize AddMomentCard::sizeHint() const
{
    return {220, 150};
}

void AddMomentCard::paintFace(QPainter &painter)
{
    const QColor lit = ink(palette(), Ink::Accent);
    Surfaces::fill(painter, rect(), cornerRadius(), mixed(primary(palette(), 0.03), faded(lit, 0.07), hover()));
    Surfaces::strokeDashed(painter, rect(), cornerRadius(), mixed(primary(palette(), 0.15), faded(lit, 0.5), hover()),
                           {.width = 1.2, .dash = 6, .gap = 5});

    const QColor color = mixed(ink(palette(), Ink::Secondary), lit, hover());
    const int extent = Icons::extent(symbolSize);
    // Symbol, gap and title are centred as one block. At a height of 150, with a symbol of 22 and
    // a text line of 18, the symbol starts at (150 - 22 - 10 - 18) / 2 = 50 and the title at 82.
    const int top = (height() - extent - gap - fontMetrics().height()) / 2;
    Icons::paint(painter, QRect(0, top, width(), extent), "plus", symbolSize, color);
    painter.setPen(color);
    painter.drawText(rect().adjusted(0, top + extent + gap, 0, 0), Qt::AlignHCenter, title());
}

double AddMomentCard::cornerRadius() const
{
    return 18;
}
