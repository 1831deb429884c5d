#pragma once

#include "board/drag/BoardDropTarget.h"

#include <QRect>

/// A place on the board where something can land.
struct DropSlot
{
    QString moment;
    BoardDropTarget target;
    bool horizontal = false; ///< Slots of this kind lie side by side rather than one above the other.
    QRect frame;

    /// True for the place that the dragged item itself takes up.
    [[nodiscard]] bool isOriginOf(const BoardDrag &drag) const;
};

/// Every slot of a board, in reading order.
using SlotFrames = QList<DropSlot>;

/// Where a release would put what is dragged.
struct BoardDrop
{
    DropSlot slot;
    DropSide side = DropSide::Before;
};

/// Turns the position of the pointer into a drop position.
namespace BoardMotion {

/// An activity further than this from every moment has nowhere to land.
constexpr double reach = 40;

/// Nothing when the item would stay where it is. The frames are read afresh at each call, the dragged item's
/// too, because they shift as the board scrolls into cards that it had not measured yet.
[[nodiscard]] std::optional<BoardDrop> drop(const SlotFrames &frames, const BoardDrag &drag, QPointF pointer);

}
