#pragma once

#include "model/JSONDelta.h"
#include "model/Scenario.h"

/// How much a document's history keeps, in each direction.
struct UndoLimits
{
    qsizetype steps = 100'000;
    /// Of what the older steps hold.
    qsizetype bytes = 128'000'000;
};

/// The steps of one direction of a document's history, newest last. Only the newest is kept whole; each older
/// one is kept as what differs from its newer neighbour, so that a key typed in a long text costs what was typed.
/// When there are too many, or they hold too much, the oldest are forgotten.
class UndoSteps
{
public:
    struct Step
    {
        Scenario before;
        Scenario after;
    };

    explicit UndoSteps(UndoLimits limits = {});

    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }

    /// About the memory that the older steps hold.
    [[nodiscard]] qsizetype bytes() const { return m_bytes; }

    void append(const Step &step);
    Step takeLast();
    void clear();

private:
    struct Entry
    {
        /// Only for the newest step.
        std::optional<JSONObject> after;
        /// From the newer step's `before` to this one's `after`; empty while they are the same.
        JSONDelta toAfter;
        JSONDelta toBefore;
        qsizetype bytes = 0;
    };

    void forgetOldest();

    UndoLimits m_limits;
    QList<Entry> m_entries;
    qsizetype m_bytes = 0;
};
