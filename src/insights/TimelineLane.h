#pragma once

#include "core/Binding.h"
#include "model/Pedagogy.h"
#include "model/Scenario.h"

/// One row of the timeline: it shows the activities whose field `key` holds `value`.
struct TimelineLane
{
    QString key;
    QString value;
    QString label;

    bool operator==(const TimelineLane &) const = default;
};

/// The lanes that a scenario stores. Until the teacher chooses others, they are the places.
namespace TimelineLanes {

/// The visible lanes, in order.
[[nodiscard]] QList<TimelineLane> shown(const Scenario &scenario);

/// Whether a choice has a visible lane. Switching it on or off moves its entry to the end of the list.
[[nodiscard]] Binding<bool> isShown(const Binding<Scenario> &scenario, const QString &key, const Choice &choice);

}
