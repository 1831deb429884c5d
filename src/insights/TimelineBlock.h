#pragma once

#include "insights/TimelineLane.h"

/// An activity as one lane of its moment's timeline shows it.
struct TimelineBlock
{
    Activity activity;
    qsizetype lane = 0;
    double start = 0; ///< From 0 to 1, as a share of the moment's time.
    double share = 0;

    /// In order of time, then of lane. An activity that takes no time has no block.
    [[nodiscard]] static QList<TimelineBlock> of(const Moment &moment, const QList<TimelineLane> &lanes);

    /// The label of the activity's learning type.
    [[nodiscard]] QString typeLabel() const;

    /// "LIR 15m"
    [[nodiscard]] QString face() const;
};
