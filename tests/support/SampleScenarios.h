#pragma once

#include "model/Scenario.h"

namespace SampleScenarios {

/// A valid scenario of any size, always the same: moments "m0", "m1"… of five activities "a0", "a1"… each.
[[nodiscard]] Scenario generated(int activityCount);

/// A copy in which one key of one activity has another value.
[[nodiscard]] Scenario withActivityValue(const Scenario &scenario, const QString &id, const QString &key,
                                         const JSONValue &value);

}
