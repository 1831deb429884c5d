#pragma once

#include "model/Scenario.h"

#include <QSet>

/// The one three-way merge of scenarios, behind undo, the assistant's proposals and sync.
namespace ScenarioMerge {

/// What to do with the keys that record how a document is shown rather than what it says.
enum class ViewState { Merged, KeptLocal };

inline const QStringList viewStateKeys{"allNotesExpanded", "intentionsCollapsed", "topPanelCollapsed"};
inline const QStringList viewStateMetaKeys{"boardLayout"};
inline const QStringList viewStateMomentKeys{"notesExpanded"};

/// A scenario that holds the changes of both sides. Where they disagree the local side wins; it never fails.
[[nodiscard]] Scenario merge(const Scenario &base, const Scenario &local, const Scenario &remote,
                             ViewState viewState = ViewState::Merged);

[[nodiscard]] Scenario withoutViewState(const Scenario &scenario);

/// Orders the ids to keep: it follows the side that reordered, and leaves additions after their neighbour.
[[nodiscard]] QStringList order(const QStringList &base, const QStringList &local, const QStringList &remote,
                                const QSet<QString> &keep);

/// The key (see `FieldKey`) of the first field that a change touched: in activities, then moments, then
/// the parameters. Deletions, moves and view state touch no field.
[[nodiscard]] std::optional<QString> changedFocus(const Scenario &from, const Scenario &to);

}
