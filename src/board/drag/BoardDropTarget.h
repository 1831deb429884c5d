#pragma once

#include "board/drag/BoardDrag.h"
#include "model/Scenario.h"

enum class DropSide { Before, After };

/// The part of a moment that something can be dropped at.
struct BoardDropTarget
{
    enum class Kind {
        Moment,   ///< The moment itself, for another moment to go before or after.
        Activity, ///< One of its activities, for another activity to go before or after.
        End,      ///< The end of its activities.
    };

    Kind kind = Kind::Moment;
    QString activity;

    /// Moves what is dragged to this target of the moment `destination`.
    /// Returns false, and leaves the scenario as it was, when nothing would move.
    bool apply(const BoardDrag &drag, const QString &destination, DropSide side, Scenario &scenario) const;

    bool operator==(const BoardDropTarget &) const = default;
};
