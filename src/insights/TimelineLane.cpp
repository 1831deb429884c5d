/*
 * Translates between the list of entries stored in a scenario and the lanes to draw. Reading and
 * writing both start from the same stored or default entries, so a switch and the timeline agree
 * even before anything has been stored. Hidden lanes stay in the list, marked as not visible.
 */
#include "insights/TimelineLane.h"

namespace {

constexpr auto listKey = "partitionLineConfig";

JSONObject entryOf(const QString &key, const Choice &choice, bool visible)
{
    return {{"type", key}, {"value", choice.id}, {"label", choice.label}, {"visible", visible}};
}

// The defaults apply only while the key is absent. A stored empty list stays empty and shows no
// lane.
JSONArray storedEntries(const Scenario &scenario)
{
    if (const JSONValue *stored = scenario.fields.find(listKey))
        return stored->toArray();
    JSONArray places;
    for (const Choice &place : Pedagogy::locations())
        places.append(entryOf("locationMode", place, true));
    return places;
}

// An entry needs a type and a value. One without "visible" counts as visible, and one without a
// label shows its value.
std::optional<TimelineLane> laneOf(const JSONObject &entry)
{
    if (!entry.contains("type") || !entry.contains("value") || entry["visible"] == JSONValue(false))
        return std::nullopt;
    const QString value = entry["value"].toString();
    return TimelineLane{entry["type"].toString(), value, entry.contains("label") ? entry["label"].toString() : value};
}

}

QList<TimelineLane> TimelineLanes::shown(const Scenario &scenario)
{
    QList<TimelineLane> lanes;
    for (const JSONValue &entry : storedEntries(scenario)) {
        if (const std::optional<TimelineLane> lane = laneOf(entry.toObject()))
            lanes.append(*lane);
    }
    return lanes;
}

Binding<bool> TimelineLanes::isShown(const Binding<Scenario> &scenario, const QString &key, const Choice &choice)
{
    const auto read = [key, choice](const Scenario &whole) {
        return std::ranges::any_of(
            shown(whole), [&](const TimelineLane &lane) { return lane.key == key && lane.value == choice.id; });
    };
    const auto write = [key, choice](Scenario &whole, bool visible) {
        // The first write also stores the default places. Switching one of them off leaves the
        // others in order, followed by its own hidden entry.
        JSONArray entries = storedEntries(whole);
        // Removing all matches first keeps a choice from having two entries that contradict each
        // other.
        entries.removeIf([&](const JSONValue &entry) {
            return entry["type"].toString() == key && entry["value"].toString() == choice.id;
        });
        entries.append(entryOf(key, choice, visible));
        whole.fields.set(listKey, entries);
    };
    return scenario.part(read, write);
}
