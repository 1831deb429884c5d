#pragma once

#include "core/Binding.h"
#include "model/Scenario.h"

/// Bindings to the parts of a scenario.
///
/// A moment or an activity is found by its id at every read and write, so a binding stays right when a
/// merge moves things around. Once the item is gone it reads as empty and writes are dropped.
namespace ScenarioBindings {

[[nodiscard]] Binding<Moment> moment(const Binding<Scenario> &scenario, const QString &id);

/// Follows the activity into whichever moment holds it.
[[nodiscard]] Binding<Activity> activity(const Binding<Scenario> &scenario, const QString &id);

/// Whichever moment holds this activity.
[[nodiscard]] Binding<Moment> momentHolding(const Binding<Scenario> &scenario, const QString &activityID);

/// Whether the cards show the moments' pedagogical intentions.
[[nodiscard]] Binding<bool> intentionsVisible(const Binding<Scenario> &scenario);

/// The scenario's title, stored as typed.
[[nodiscard]] Binding<QString> name(const Binding<Scenario> &scenario);

/// The text under a key of a moment or an activity.
template <std::derived_from<JSONRecord> Record>
[[nodiscard]] Binding<QString> text(const Binding<Record> &record, const QString &key)
{
    return record.part([key](const Record &whole) { return whole[key]; },
                       [key](Record &whole, const QString &text) { whole.fields.set(key, text); });
}

}
