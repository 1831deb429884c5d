#pragma once

#include "model/Scenario.h"

namespace SampleScenarios {

/// A lesson as a teacher would write it, every parameter filled: 230 minutes in moments "m0" to "m3",
/// activities "a0" to "a9" and outcomes "o0" to "o2". Only "a3" holds formulas.
[[nodiscard]] Scenario lesson();

/// A valid scenario of any size, always the same: moments "m0", "m1"… of five activities "a0", "a1"… each.
[[nodiscard]] Scenario generated(int activityCount);

/// A copy in which one key of one activity has another value.
[[nodiscard]] Scenario withActivityValue(const Scenario &scenario, const QString &id, const QString &key,
                                         const JSONValue &value);

}
