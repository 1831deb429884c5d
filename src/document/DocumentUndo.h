#pragma once

#include "core/Binding.h"
#include "document/UndoSteps.h"

/// The history of a document's edits. Undoing one merges rather than restores, so that whatever
/// has reached the document since, from a co-editor for instance, survives.
class DocumentUndo
{
public:
    /// Whether the document may become this scenario. It holds for undo and redo as for any edit.
    using Rule = std::function<bool(const Scenario &)>;

    DocumentUndo(Binding<Scenario> document, Rule allows, UndoLimits limits = {});

    /// Writes the scenario as one step, unless it changes nothing or the rule refuses it.
    void replace(const Scenario &scenario);

    [[nodiscard]] bool canUndo() const { return !m_undoSteps.isEmpty(); }
    [[nodiscard]] bool canRedo() const { return !m_redoSteps.isEmpty(); }

    /// A step that the rule refuses stays where it is.
    void undo() { takeBack(m_undoSteps, m_redoSteps); }
    void redo() { takeBack(m_redoSteps, m_undoSteps); }

private:
    void takeBack(UndoSteps &steps, UndoSteps &inverses);
    void write(const Scenario &scenario, UndoSteps &steps);

    Binding<Scenario> m_document;
    Rule m_allows;
    UndoSteps m_undoSteps;
    UndoSteps m_redoSteps;
};
