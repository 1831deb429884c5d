#pragma once

#include "core/Preferences.h"
#include "model/Scenario.h"

/// Keeps the work that could not be saved when the program had to stop without asking anything.
namespace DocumentRescue {

/// Writes a new file in the first place that takes it: the scenarios folder, the application's data folder,
/// the temporary folder. Throws a `UserError` when none does.
void keep(const Scenario &scenario, Preferences &preferences);

/// Clears the scenarios folder of what saves that were stopped halfway left there. A scenario that its file did not
/// get is first kept as by `keep`.
void keepLeftovers(Preferences &preferences);

/// The files written by `keep` that the teacher has not been shown yet. Each is returned once.
[[nodiscard]] QStringList takeFiles(Preferences &preferences);

}
