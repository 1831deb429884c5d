/*
 * Measures and paints the rows of menus and the titles of the menu bar. From the left, a row holds
 * its check mark, its icon and its title, with the shortcut at the right end. Measuring and
 * painting share `textIndent`, `titleFont` and `textFlags`; a change to only one side would cut
 * texts off or misplace them.
 */
#include "ui/ApplicationStyle.h"
#include "ui/Icons.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QStyleOption>

using namespace StudioStyle;

namespace {

constexpr int padding = 10;
constexpr int markWidth = 22;
constexpr int iconSide = 14;
constexpr int shortcutGap = 28;
// `TextHideMnemonic` drops the "&" of a title, in measuring as well as in drawing.
constexpr int textFlags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextHideMnemonic;

/// A separator that has a text is the title of the items under it.
bool isSeparator(const QStyleOptionMenuItem &item)
{
    return item.menuItemType == QStyleOptionMenuItem::Separator;
}

int checkWidth(const QStyleOptionMenuItem &item)
{
    // The menu decides, not the item, so titles line up whether or not their own row can be
    // checked.
    return item.menuHasCheckableItems ? markWidth : 0;
}

int textIndent(const QStyleOptionMenuItem &item)
{
    // With both check marks and icons in the menu, titles start at 10 + 22 + 22 = 54; with
    // neither, at 10.
    return padding + checkWidth(item) + (item.maxIconWidth > 0 ? markWidth : 0);
}

QFont titleFont()
{
    return font(TextStyle::Caption, QFont::DemiBold);
}

void drawSeparator(const QStyleOptionMenuItem &item, QPainter &painter)
{
    const QRect inner = item.rect.adjusted(padding, 0, -padding, 0);
    if (item.text.isEmpty())
        return painter.fillRect(QRect(inner.left(), inner.center().y(), inner.width(), 1), line(item.palette));
    painter.setFont(titleFont());
    painter.setPen(ink(item.palette, Ink::Secondary));
    painter.drawText(inner, textFlags, item.text);
}

void drawAction(const QStyleOptionMenuItem &item, QPainter &painter)
{
    const bool enabled = item.state & QStyle::State_Enabled;
    // A disabled row gets no highlight, even while it is the current one.
    const bool selected = enabled && (item.state & QStyle::State_Selected);
    if (selected)
        Surfaces::fill(painter, item.rect, 6, accent(item.palette));
    const QColor color = selected ? QColor(Qt::white) : primary(item.palette, enabled ? 1 : 0.35);
    const auto mark = [&](int left) {
        // In a row that covers 0 to 26 the centre is 13, so the mark covers 7 to 20.
        return QRect(left, item.rect.center().y() - iconSide / 2 + 1, iconSide, iconSide);
    };
    const QRect text = item.rect.adjusted(textIndent(item), 0, -padding, 0);

    painter.setFont(item.font);
    painter.setPen(color);
    if (item.checked)
        Icons::paint(painter, mark(item.rect.left() + padding), "check", 11, color);
    item.icon.paint(&painter, mark(item.rect.left() + padding + checkWidth(item)));
    // A tab parts the title from the shortcut. Without one, the second `section` below is empty
    // and draws nothing.
    painter.drawText(text, textFlags, item.text.section('\t', 0, 0));
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        Icons::paint(painter, mark(text.right() - iconSide + 4), "forward", 9, color);
    painter.setPen(faded(color, 0.6));
    painter.drawText(text, textFlags | Qt::AlignRight, item.text.section('\t', 1));
}

}

QSize ApplicationStyle::menuItemSize(const QStyleOptionMenuItem &item)
{
    const QString title = item.text.section('\t', 0, 0);
    if (isSeparator(item))
        return {QFontMetrics(titleFont()).size(textFlags, title).width() + 2 * padding, title.isEmpty() ? 9 : 24};
    // The shortcut's own width is left out, because `QMenu` adds that of its widest shortcut to
    // the column.
    return {textIndent(item) + QFontMetrics(item.font).size(textFlags, title).width() + shortcutGap + padding, 27};
}

void ApplicationStyle::drawMenuItem(const QStyleOptionMenuItem &item, QPainter &painter)
{
    // `QMenu` paints its rows with one painter, so a row's font and pen must not reach the next.
    painter.save();
    if (isSeparator(item))
        drawSeparator(item, painter);
    else
        drawAction(item, painter);
    painter.restore();
}

void ApplicationStyle::drawMenuBarItem(const QStyleOptionMenuItem &item, QPainter &painter)
{
    if (item.state & State_Selected)
        Surfaces::fill(painter, item.rect, 6, primary(item.palette, item.state & State_Sunken ? 0.12 : 0.07));
    painter.setPen(primary(item.palette, item.state & State_Enabled ? 0.85 : 0.35));
    painter.drawText(item.rect, textFlags | Qt::AlignHCenter, item.text);
}
