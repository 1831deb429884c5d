#pragma once

#include "core/Preferences.h"

/// The scenario files that were opened last, remembered from one run to the next.
namespace RecentFiles {

/// The most recent first, without those that no longer exist.
[[nodiscard]] QStringList paths(const Preferences &preferences);

/// Puts the file at the head of the list.
void note(Preferences &preferences, const QString &path);

void clear(Preferences &preferences);

}
