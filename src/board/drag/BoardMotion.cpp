/*
 * Finds the gap where a dragged item would land, from the pointer and a list of slot frames. A
 * dragged moment is placed among the moment slots, while a dragged activity first picks the
 * nearest moment and then a gap among its activities. Both paths end in the same gap search, which
 * relies on the slots being in reading order. Nothing is kept between calls.
 */
#include "board/drag/BoardMotion.h"

#include <cmath>

namespace {

using Kind = BoardDropTarget::Kind;

SlotFrames slotsOf(const SlotFrames &frames, Kind kind, const std::optional<QString> &moment = std::nullopt)
{
    SlotFrames found;
    std::ranges::copy_if(frames, std::back_inserter(found), [&](const DropSlot &slot) {
        return slot.target.kind == kind && (!moment || slot.moment == *moment);
    });
    return found;
}

// Zero inside the frame; a pointer 3 to the right of it and 4 below it is 5 away.
double distance(const QRectF &frame, QPointF point)
{
    return std::hypot(std::max({frame.left() - point.x(), point.x() - frame.right(), 0.0}),
                      std::max({frame.top() - point.y(), point.y() - frame.bottom(), 0.0}));
}

bool isBeforeMiddle(QPointF point, const DropSlot &slot)
{
    const QPointF middle = QRectF(slot.frame).center();
    return slot.horizontal ? point.x() < middle.x() : point.y() < middle.y();
}

/// The gap of a row of slots that the pointer is nearest to, unless the dragged item already fills it.
std::optional<BoardDrop> dropAmong(SlotFrames row, const BoardDrag &drag, QPointF pointer)
{
    // The dragged item is taken out first, so that an index into the shortened row names a gap.
    // With B of A, B, C, D dragged, ownGap is 1 and the row is A, C, D: a pointer between the
    // middles of A and C finds C at 1, which is no move, and one past the middle of D gives After
    // D.
    const auto origin = std::ranges::find_if(row, [&](const DropSlot &slot) { return slot.isOriginOf(drag); });
    const qsizetype ownGap = origin == row.end() ? -1 : origin - row.begin();
    if (ownGap >= 0)
        row.removeAt(ownGap);
    const auto next = std::ranges::find_if(row, [&](const DropSlot &slot) { return isBeforeMiddle(pointer, slot); });
    if (row.isEmpty() || next - row.begin() == ownGap)
        return std::nullopt;
    return next == row.end() ? BoardDrop{row.last(), DropSide::After} : BoardDrop{*next, DropSide::Before};
}

std::optional<BoardDrop> activityTarget(const SlotFrames &frames, const BoardDrag &drag, QPointF pointer)
{
    const SlotFrames moments = slotsOf(frames, Kind::Moment);
    const auto away = [pointer](const DropSlot &slot) { return distance(slot.frame, pointer); };
    const auto nearest = std::ranges::min_element(moments, {}, away);
    if (nearest == moments.end() || away(*nearest) >= BoardMotion::reach)
        return std::nullopt;
    // A moment that holds just the dragged activity also goes this way and yields nothing; the End
    // slot serves a moment without activities.
    if (const SlotFrames activities = slotsOf(frames, Kind::Activity, nearest->moment); !activities.isEmpty())
        return dropAmong(activities, drag, pointer);
    const SlotFrames end = slotsOf(frames, Kind::End, nearest->moment);
    return end.isEmpty() ? std::nullopt : std::optional(BoardDrop{end.first(), DropSide::Before});
}

}

bool DropSlot::isOriginOf(const BoardDrag &drag) const
{
    const auto own = drag.activity ? BoardDropTarget{Kind::Activity, *drag.activity} : BoardDropTarget{Kind::Moment};
    return moment == drag.moment && target == own;
}

std::optional<BoardDrop> BoardMotion::drop(const SlotFrames &frames, const BoardDrag &drag, QPointF pointer)
{
    return drag.activity ? activityTarget(frames, drag, pointer)
                         : dropAmong(slotsOf(frames, Kind::Moment), drag, pointer);
}
