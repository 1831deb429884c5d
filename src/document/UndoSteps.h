#pragma once

#include "model/JSONDelta.h"
#include "model/Scenario.h"

/// How much a document's history keeps, in each direction. Every key is a step, and one costs a few hundred bytes:
/// the number is reached only after days of typing, the bytes when texts of megabytes are replaced whole, often.
struct UndoLimits
{
    qsizetype steps = 100'000;
    /// Of what the older steps hold, texts counted in full even where they share them with the document.
    qsizetype bytes = 128'000'000;
};

/// The steps of one direction of a document's history, newest last. Only what the newest step wrote is kept whole,
/// usually shared with the document; the rest is kept as deltas: each step's `before` from its `after`, and each
/// older step's `after` from its newer neighbour's `before`. So a key typed in a long text costs what was typed.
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

    void append(const Step &step);
    Step takeLast();
    void clear();

private:
    struct Entry
    {
        /// Only for the newest step.
        std::optional<JSONObject> after;
        /// From the newer step's `before` to this one's `after`: empty unless something came from elsewhere between.
        JSONDelta toAfter;
        JSONDelta toBefore;
        qsizetype bytes = 0;
    };

    void forgetOldest();

    UndoLimits m_limits;
    QList<Entry> m_entries;
    qsizetype m_bytes = 0;
};
