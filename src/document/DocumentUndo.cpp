#include "document/DocumentUndo.h"

#include "model/ScenarioMerge.h"

DocumentUndo::DocumentUndo(Binding<Scenario> document, Rule allows)
    : m_document(std::move(document))
    , m_allows(std::move(allows))
{
}

void DocumentUndo::replace(const Scenario &scenario)
{
    if (scenario == m_document.get() || !m_allows(scenario))
        return;
    m_redoSteps.clear();
    write(scenario, m_undoSteps);
}

void DocumentUndo::takeBack(QList<Step> &steps, QList<Step> &inverses)
{
    if (steps.isEmpty())
        return;
    const Scenario current = m_document.get();
    const Scenario restored = ScenarioMerge::merge(steps.last().after, current, steps.last().before);
    if (!m_allows(restored))
        return;
    steps.removeLast();
    if (restored != current)
        write(restored, inverses);
}

void DocumentUndo::write(const Scenario &scenario, QList<Step> &steps)
{
    steps.append({m_document.get(), scenario});
    m_document.set(scenario);
}
