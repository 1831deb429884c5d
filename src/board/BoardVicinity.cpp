#include "board/BoardVicinity.h"

namespace {

/// The view can make up for a wrong guess above it, but not for a different one in each column. So a column
/// that comes in from the side is measured this far up, which covers any moment of a usual length.
constexpr int columnLookBack = 3000;

template <typename Item>
void insertAround(QSet<QString> &ids, const QList<Item> &items, const QString &id)
{
    const qsizetype index = std::ranges::find(items, id, &Item::id) - items.begin();
    for (const Item &item : items.mid(index - 1, 3))
        ids.insert(item.id);
}

template <typename Item>
void insertEnds(QSet<QString> &ids, const QList<Item> &items)
{
    if (!items.isEmpty())
        ids << items.first().id << items.last().id;
}

}

QSet<QString> BoardVicinity::near(const BoardLayout &layout, const QRect &area)
{
    const QRect above = area + QMargins(0, layout.mode == BoardMode::Columns ? columnLookBack : 0, 0, 0);
    QSet<QString> ids;
    for (const BoardLayout::Block &block : layout.blocks) {
        if (!block.frame.intersects(above))
            continue;
        ids.insert(block.id);
        for (const BoardLayout::Row &row : block.activities) {
            if (row.frame.intersects(row.measured ? area : above))
                ids.insert(row.id);
        }
    }
    return ids;
}

QSet<QString> BoardVicinity::neighbours(const BoardLayout &layout, const std::optional<BoardDrag> &item)
{
    QSet<QString> ids;
    if (!item) {
        insertEnds(ids, layout.blocks);
        return ids;
    }
    const QList<BoardLayout::Row> &activities = layout.block(item->moment)->activities;
    insertAround(ids, layout.blocks, item->moment);
    if (item->activity)
        insertAround(ids, activities, *item->activity);
    else
        insertEnds(ids, activities);
    return ids;
}
