#pragma once

#include "model/Scenario.h"

/// What the model can do before it answers: consult the catalogues, measure a working copy of the scenario, and
/// change it in small steps. Every refusal is a `ScenarioError` addressed to the model.
namespace AssistantTools {

/// A tool that throws leaves `scenario` as it was. `reference` is the scenario that the request began with.
[[nodiscard]] JSONObject run(const QString &name, const JSONObject &arguments, Scenario &scenario,
                             const Scenario &reference);

/// The candidate without the document's hidden keys, once it has passed the strict validation and whatever it adds
/// to the reference has been found in the catalogues.
[[nodiscard]] Scenario validated(const Scenario &candidate, const Scenario &reference);

/// The durations of the scenario and how they are spread.
[[nodiscard]] JSONObject analysis(const Scenario &scenario);

}
