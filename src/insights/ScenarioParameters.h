#pragma once

#include "core/Binding.h"
#include "model/Scenario.h"

/// A number kept under a key of a scenario's parameters.
struct NumberParameter
{
    static constexpr double maximum = 100'000;

    QString key;
    double fallback = 0; ///< What an absent key reads as.
    double minimum = 0;
};

/// How the parameters page reads and writes a scenario. Reading takes any kind of value, writing stores the
/// expected kind.
namespace ScenarioParameters {

inline const NumberParameter dayHours{"dayHours", 7, 1};

/// A stored number reads as its digits.
[[nodiscard]] Binding<QString> text(const Binding<Scenario> &scenario, const QString &key);

/// A value that is no number reads as 0. What is written is brought within the parameter's limits.
[[nodiscard]] Binding<double> number(const Binding<Scenario> &scenario, const NumberParameter &parameter);

/// Choosing a system clears the level in the same write.
[[nodiscard]] Binding<QString> schoolSystem(const Binding<Scenario> &scenario);

/// The time that the activities take, in the scenario's own days: "1 j  0 h  50 min".
[[nodiscard]] QString designedDuration(const Scenario &scenario);

}
