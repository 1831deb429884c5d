/*
 * Measures and paints a symbol and a title as one centred group. Both `width` and `paint` take the
 * symbol's share from `indentOf`, so the room reserved matches the room drawn.
 */
#include "ui/ActionLabel.h"

#include "ui/Icons.h"

#include <QtMath>

namespace {

constexpr double iconSize = 12;
constexpr int gap = 6;

int indentOf(const ActionLabel &label)
{
    if (label.icon.isEmpty())
        return 0;
    return Icons::extent(iconSize) + (label.title.isEmpty() ? 0 : gap);
}

}

int ActionLabel::width(const QFont &font) const
{
    return indentOf(*this) + qCeil(QFontMetricsF(font).horizontalAdvance(title));
}

void ActionLabel::paint(QPainter &painter, const QRect &rect, const QColor &color) const
{
    // Clamped at zero, so that a label wider than `rect` starts at its left edge and elides. A
    // rect of 100 with a label of 60 moves the content by 20.
    const int spare = std::max(rect.width() - width(painter.font()), 0);
    const QRect content = rect.adjusted(spare / 2, 0, 0, 0);
    const QRect text = content.adjusted(indentOf(*this), 0, 0, 0);
    if (!icon.isEmpty())
        Icons::paint(painter, QRect(content.topLeft(), QSize(Icons::extent(iconSize), content.height())), icon,
                     iconSize, color);
    painter.setPen(color);
    painter.drawText(text, Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(painter.font()).elidedText(title, Qt::ElideRight, text.width()));
}
