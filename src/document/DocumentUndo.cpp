/*
 * Records each edit as a pair of scenarios, before and after, and undoes it by merging the reverse
 * change into the current document.
 */
#include "document/DocumentUndo.h"

#include "model/ScenarioMerge.h"

DocumentUndo::DocumentUndo(Binding<Scenario> document, Rule allows, UndoLimits limits)
    : m_document(std::move(document))
    , m_allows(std::move(allows))
    , m_undoSteps(limits)
    , m_redoSteps(limits)
{
}

void DocumentUndo::replace(const Scenario &scenario)
{
    if (scenario == m_document.get() || !m_allows(scenario))
        return;
    // A new edit ends the redo branch, but a refused or empty one leaves it intact.
    m_redoSteps.clear();
    write(scenario, m_undoSteps);
}

void DocumentUndo::takeBack(UndoSteps &steps, UndoSteps &inverses)
{
    if (steps.isEmpty())
        return;
    const UndoSteps::Step step = steps.takeLast();
    const Scenario current = m_document.get();
    // If the step renamed A to B and a co-editor has since changed a duration, undoing brings back
    // A and keeps the duration.
    const Scenario restored = ScenarioMerge::merge(step.after, current, step.before);
    if (!m_allows(restored)) {
        steps.append(step);
        return;
    }
    // A step with nothing left to reverse is dropped, without an inverse.
    if (restored != current)
        write(restored, inverses);
}

void DocumentUndo::write(const Scenario &scenario, UndoSteps &steps)
{
    // Must come before set, while the document still holds the former scenario.
    steps.append({m_document.get(), scenario});
    m_document.set(scenario);
}
