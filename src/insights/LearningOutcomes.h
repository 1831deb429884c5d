#pragma once

#include "core/Binding.h"
#include "model/Scenario.h"

/// One observable statement of what the students will be able to do, with its Bloom level and its verb.
struct Outcome : JSONRecord
{
};

/// Tells an outcome from the others of its list. A file written by hand may leave ids out or repeat them, so
/// outcomes that share an id are counted.
struct OutcomeKey
{
    QString id;
    qsizetype occurrence = 0;

    bool operator==(const OutcomeKey &) const = default;
};

/// The list of a scenario's outcomes. An element that is no object reads as an empty outcome, and stays as it is
/// until it is itself edited.
namespace LearningOutcomes {

[[nodiscard]] Binding<JSONArray> list(const Binding<Scenario> &scenario);

/// One key per element, in order.
[[nodiscard]] QList<OutcomeKey> keys(const JSONArray &outcomes);

/// Once the outcome is gone it reads as empty and writes are dropped.
[[nodiscard]] Binding<Outcome> outcome(const Binding<JSONArray> &outcomes, const OutcomeKey &key);

void remove(JSONArray &outcomes, const OutcomeKey &key);

/// Appends an outcome made of `fields` and a fresh id.
void add(JSONArray &outcomes, const JSONObject &fields);

/// Writes `fields` into the outcome that was `original`, under `key`, when its editor opened, wherever it has moved
/// since. If it is gone, it comes back at the end rather than in another's place.
void revise(JSONArray &outcomes, const OutcomeKey &key, const Outcome &original, const JSONObject &fields);

}
