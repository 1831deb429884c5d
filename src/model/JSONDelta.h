#pragma once

#include "core/JSONValue.h"

#include <variant>

/// What turns one JSON tree into another: the members that differ and, for two texts or two arrays, only their
/// changed middle. It holds what changed and nothing else, so that a key typed in a long text costs a few bytes.
/// Unlike `JSONValue::operator==`, it tells texts apart by their code units: applied, it gives back the very tree.
class JSONDelta
{
public:
    [[nodiscard]] static JSONDelta between(const JSONValue &from, const JSONValue &to);

    /// Given the tree that it was made from, gives `to` again.
    [[nodiscard]] JSONValue appliedTo(const JSONValue &from) const;

    [[nodiscard]] bool isEmpty() const { return m_changes.isEmpty(); }

    /// About the memory that it holds. What it shares with a tree counts as its own, as it may outlive that tree.
    [[nodiscard]] qsizetype bytes() const;

private:
    /// A member's key, or an element's position.
    using Step = std::variant<QString, qsizetype>;

    struct Change
    {
        enum class Kind { Set, Remove, Splice };

        QList<Step> path;
        Kind kind = Kind::Set;
        /// What is set; for a splice, the new middle of a text or of an array.
        JSONValue value;
        qsizetype keptStart = 0;
        qsizetype keptEnd = 0;
    };

    class Builder;

    [[nodiscard]] static JSONValue changed(const JSONValue &value, const Change &change, qsizetype depth);
    [[nodiscard]] static JSONValue spliced(const JSONValue &value, const Change &change);

    QList<Change> m_changes;
};
