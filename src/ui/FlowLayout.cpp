/*
 * Works out all positions in arrangement, from which the height, the size hint and the final
 * geometry are drawn, so measuring and placing agree. It returns one rectangle for each item,
 * hidden ones included, and setGeometry relies on the indexes matching. An override has to keep to
 * that.
 */
#include "ui/FlowLayout.h"

#include <QWidget>

FlowLayout::FlowLayout(int spacing, QWidget *parent)
    : QLayout(parent)
{
    setSpacing(spacing);
    setContentsMargins({});
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items, but deleting a widget's item leaves the widget alone.
    qDeleteAll(m_items);
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // Gives null outside the list, as QLayout requires; takeAt relies on it too.
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return itemAt(index) ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrangement(width).size.height();
}

QSize FlowLayout::sizeHint() const
{
    // A width without practical limit puts everything in one row.
    return arrangement(QWIDGETSIZE_MAX).size;
}

QSize FlowLayout::minimumSize() const
{
    // No minimum width, so the layout can be narrowed until its items wrap.
    return {0, sizeHint().height()};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QList<QRect> places = arrangement(rect.width()).places;
    for (qsizetype index = 0; index < m_items.size(); ++index)
        m_items[index]->setGeometry(places[index].translated(contentsRect().topLeft()));
}

FlowLayout::Arrangement FlowLayout::arrangement(int width) const
{
    const QMargins margins = contentsMargins();
    const int available = std::max(width - margins.left() - margins.right(), 0);
    Arrangement result{QSize(0, 0), {}};
    QPoint next;
    for (const QLayoutItem *item : m_items) {
        const int itemWidth = std::min(item->sizeHint().width(), available);
        const QSize size(itemWidth,
                         item->hasHeightForWidth() ? item->heightForWidth(itemWidth) : item->sizeHint().height());
        // With 100 available, a spacing of 8 and items 60 and 40 wide, the second would run from
        // 68 to 108 and so starts a new row. The first in a row stays, however wide.
        if (next.x() > 0 && next.x() + itemWidth > available && !item->isEmpty())
            next = {0, result.size.height() + spacing()};
        result.places.append(QRect(next, size));
        // A hidden item has its rectangle by now, but takes up no room.
        if (item->isEmpty())
            continue;
        result.size = result.size.expandedTo(QSize(next.x(), next.y()) + size);
        next.rx() += itemWidth + spacing();
    }
    result.size = result.size.grownBy(margins);
    return result;
}
