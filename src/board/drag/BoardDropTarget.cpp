/*
 * Carries out a drop on copies of the lists, and writes them back only when something has moved.
 * Places are counted as gaps: gap 0 lies before the first record and gap n after the last of n,
 * and a drop side picks the gap before or after a record.
 */
#include "board/drag/BoardDropTarget.h"

namespace {

/// Where an item ends up when it is put into the gap before position `gap` of its own list.
qsizetype positionAfterMove(qsizetype from, qsizetype gap)
{
    // Taking the item out shifts later gaps down by one. From position 1, gap 3 leads to position
    // 2, while gaps 1 and 2 both lead back to 1, which counts as no move.
    return from < gap ? gap - 1 : gap;
}

template <typename Record>
bool moveToGap(QList<Record> &records, qsizetype from, qsizetype gap)
{
    const qsizetype to = positionAfterMove(from, gap);
    records.move(from, to);
    return to != from;
}

qsizetype gapBeside(qsizetype index, DropSide side)
{
    return side == DropSide::After ? index + 1 : index;
}

std::optional<qsizetype> gapAmong(const QList<Activity> &activities, const BoardDropTarget &target, DropSide side)
{
    if (target.kind == BoardDropTarget::Kind::End)
        return activities.size();
    // An activity aimed at the moment itself gets -1 and so no gap, just like one aimed at an
    // activity that is gone.
    const qsizetype index =
        target.kind == BoardDropTarget::Kind::Activity ? indexOfId(activities, target.activity) : -1;
    return index < 0 ? std::nullopt : std::optional(gapBeside(index, side));
}

bool moveActivity(const QString &id, Moment &source, Moment &destination, const BoardDropTarget &target, DropSide side)
{
    QList<Activity> leaving = source.activities();
    QList<Activity> arriving = destination.activities();
    const qsizetype from = indexOfId(leaving, id);
    const std::optional<qsizetype> gap = gapAmong(arriving, target, side);
    if (from < 0 || !gap)
        return false;
    // Within one moment both lists are copies of the same activities, so only `arriving` may be
    // changed and stored. Across moments the gap needs no correction, since nothing leaves the
    // receiving list.
    if (&source != &destination) {
        arriving.insert(*gap, leaving.takeAt(from));
        source.setActivities(leaving);
    } else if (!moveToGap(arriving, from, *gap)) {
        return false;
    }
    destination.setActivities(arriving);
    return true;
}

}

bool BoardDropTarget::apply(const BoardDrag &drag, const QString &destination, DropSide side, Scenario &scenario) const
{
    QList<Moment> moments = scenario.moments();
    const qsizetype from = indexOfId(moments, drag.moment);
    const qsizetype to = indexOfId(moments, destination);
    if (from < 0 || to < 0)
        return false;
    const bool moved = drag.activity ? moveActivity(*drag.activity, moments[from], moments[to], *this, side)
                                     : kind == Kind::Moment && moveToGap(moments, from, gapBeside(to, side));
    if (moved)
        scenario.setMoments(moments);
    return moved;
}
