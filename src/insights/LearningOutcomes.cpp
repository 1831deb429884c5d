/*
 * Reads and edits the outcome list in the scenario's metadata. An outcome is addressed by its id
 * and by how many earlier elements share that id, and its position is worked out again from the
 * current array at each read, write, removal or revision. list() gives the binding of the whole
 * array, which outcome() narrows to one element.
 */
#include "insights/LearningOutcomes.h"

#include "core/Uuid.h"

#include <QHash>

namespace {

constexpr auto listKey = "sliders";

JSONObject overlaid(JSONObject outcome, const JSONObject &fields)
{
    for (const auto &[key, value] : fields)
        outcome.set(key, value);
    return outcome;
}

/// Without an id, only its content tells an outcome from one that took its place.
qsizetype positionOf(const JSONArray &outcomes, const OutcomeKey &key, const Outcome &original)
{
    const QList<Outcome> records = recordsOf<Outcome>(outcomes);
    const qsizetype keyed = LearningOutcomes::keys(outcomes).indexOf(key);
    if (keyed >= 0 && records[keyed] == original)
        return keyed;
    // With A and B both under id "x", B's key is (x, 1). Once A is removed that key finds nothing,
    // but B's content still finds it at 0.
    const qsizetype unchanged = records.indexOf(original);
    return unchanged >= 0 || key.id.isEmpty() ? unchanged : keyed;
}

}

Binding<JSONArray> LearningOutcomes::list(const Binding<Scenario> &scenario)
{
    return scenario.part([](const Scenario &whole) { return whole.meta()[listKey].toArray(); },
                         [](Scenario &whole, const JSONArray &outcomes) { whole.setMetaValue(listKey, outcomes); });
}

QList<OutcomeKey> LearningOutcomes::keys(const JSONArray &outcomes)
{
    // A missing entry starts at 0, so the ids a, b, a give (a, 0), (b, 0), (a, 1).
    QHash<QString, qsizetype> occurrences;
    QList<OutcomeKey> keys;
    for (const Outcome &outcome : recordsOf<Outcome>(outcomes))
        keys.append({outcome.id(), occurrences[outcome.id()]++});
    return keys;
}

Binding<Outcome> LearningOutcomes::outcome(const Binding<JSONArray> &outcomes, const OutcomeKey &key)
{
    const auto read = [outcomes, key] {
        const JSONArray all = outcomes.get();
        return Outcome{{all.value(keys(all).indexOf(key)).toObject()}};
    };
    const auto write = [outcomes, key](const Outcome &outcome) {
        if (const qsizetype position = keys(outcomes.get()).indexOf(key); position >= 0)
            outcomes.update([&](JSONArray &all) { all[position] = outcome.fields; });
    };
    return {read, write, outcomes.notifier()};
}

void LearningOutcomes::remove(JSONArray &outcomes, const OutcomeKey &key)
{
    if (const qsizetype position = keys(outcomes).indexOf(key); position >= 0)
        outcomes.removeAt(position);
}

void LearningOutcomes::add(JSONArray &outcomes, const JSONObject &fields)
{
    // The fields go over the id, so an "id" among them would replace the fresh one.
    outcomes.append(overlaid({{"id", Uuid::fresh()}}, fields));
}

void LearningOutcomes::revise(JSONArray &outcomes, const OutcomeKey &key, const Outcome &original,
                              const JSONObject &fields)
{
    // Merges into the element as it is now, so changes made meanwhile to other fields survive.
    if (const qsizetype position = positionOf(outcomes, key, original); position >= 0)
        outcomes[position] = overlaid(outcomes[position].toObject(), fields);
    else
        outcomes.append(overlaid(original.fields, fields));
}
