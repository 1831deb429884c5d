#pragma once

#include <QString>

/// What kind of text a field holds, which tells field help what to write.
struct FieldAIPurpose
{
    enum class Kind { Outcome, ActivityDescription, Instructions, Objectives };

    Kind kind;
    QString category; ///< For an outcome, the label of its Bloom level.
    QString verb;     ///< For an outcome.

    bool operator==(const FieldAIPurpose &) const = default;
};
