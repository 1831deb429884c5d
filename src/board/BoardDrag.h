#pragma once

#include <QString>

#include <optional>

/// What is being dragged: a whole moment, or one of its activities.
struct BoardDrag
{
    QString moment;
    std::optional<QString> activity;

    bool operator==(const BoardDrag &) const = default;
};
