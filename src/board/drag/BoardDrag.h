#pragma once

#include <QString>

#include <optional>

/// What is being dragged: a whole moment, or one of its activities.
struct BoardDrag
{
    QString moment;
    std::optional<QString> activity;

    /// The id of what moves.
    [[nodiscard]] QString item() const { return activity.value_or(moment); }

    bool operator==(const BoardDrag &) const = default;
};
