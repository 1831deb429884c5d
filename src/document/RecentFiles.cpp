/*
 * Keeps the list of paths under one preference key; reading leaves out the files that have
 * vanished, so that noting another file also stores the list without them.
 */
#include "document/RecentFiles.h"

#include <QFileInfo>

namespace {

constexpr auto preferenceKey = "recentFiles";
constexpr qsizetype maximumCount = 10;

}

QStringList RecentFiles::paths(const Preferences &preferences)
{
    QStringList recent = preferences.value(preferenceKey).toStringList();
    recent.removeIf([](const QString &path) { return !QFileInfo::exists(path); });
    return recent;
}

void RecentFiles::note(Preferences &preferences, const QString &path)
{
    QStringList recent = paths(preferences);
    // Without this, a file opened again would be listed twice.
    recent.removeAll(path);
    recent.prepend(path);
    preferences.setValue(preferenceKey, recent.mid(0, maximumCount));
}

void RecentFiles::clear(Preferences &preferences)
{
    preferences.setValue(preferenceKey, QStringList());
}
