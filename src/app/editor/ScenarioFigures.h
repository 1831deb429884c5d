#pragma once

#include "core/Binding.h"
#include "model/Scenario.h"

namespace ScenarioFigures {

/// Like `Binding::observe`, but only for changes to what figures are made of: the number of moments, and the type and
/// duration of each activity. Figures go through the whole scenario, which typing must not have to wait for.
void observe(const Binding<Scenario> &scenario, const QObject *context, std::function<void(const Scenario &)> show);

}
