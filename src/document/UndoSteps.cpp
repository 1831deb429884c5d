/*
 * Keeps a chain of deltas that hangs from the newest step's whole `after`. Appending turns the
 * former newest `after` into a delta; taking the last step rebuilds it, so steps can only be read
 * back newest first.
 */
#include "document/UndoSteps.h"

UndoSteps::UndoSteps(UndoLimits limits)
    : m_limits(limits)
{
}

void UndoSteps::append(const Step &step)
{
    if (!m_entries.isEmpty()) {
        Entry &newest = m_entries.last();
        newest.toAfter = JSONDelta::between(step.before.fields, *newest.after);
        newest.after.reset();
        newest.bytes = newest.toAfter.bytes() + newest.toBefore.bytes();
        m_bytes += newest.bytes;
    }
    // The newest entry counts for no bytes until another follows it.
    m_entries.append({step.after.fields, {}, JSONDelta::between(step.after.fields, step.before.fields)});
    forgetOldest();
}

UndoSteps::Step UndoSteps::takeLast()
{
    // The list must not be empty: callers check `isEmpty` first.
    const Entry taken = m_entries.takeLast();
    const Step step{{taken.toBefore.appliedTo(*taken.after).toObject()}, {*taken.after}};
    if (!m_entries.isEmpty()) {
        Entry &newest = m_entries.last();
        // The `before` just rebuilt is the base that this delta was made from, so it must be used
        // before the step is let go.
        newest.after = newest.toAfter.appliedTo(step.before.fields).toObject();
        newest.toAfter = {};
        m_bytes -= newest.bytes;
        newest.bytes = 0;
    }
    return step;
}

void UndoSteps::clear()
{
    m_entries.clear();
    m_bytes = 0;
}

/// The newest step is kept whatever it holds, since it is what an undo takes back first.
void UndoSteps::forgetOldest()
{
    while (m_entries.size() > 1 && (m_entries.size() > m_limits.steps || m_bytes > m_limits.bytes)) {
        m_bytes -= m_entries.first().bytes;
        m_entries.removeFirst();
    }
}
