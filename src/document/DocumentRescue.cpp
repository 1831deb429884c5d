/*
 * Writes scenarios that could not be saved into new files and records their paths in the
 * preferences until takeFiles hands them out. Half-finished saves found in the scenarios folder go
 * through the same path by way of keep.
 */
#include "document/DocumentRescue.h"

#include "core/Files.h"
#include "core/Result.h"
#include "document/ScenarioDocument.h"
#include "document/ScenarioFolder.h"

#include <QDir>

namespace {

constexpr auto preferenceKey = "rescuedFiles";

// In order of preference: the chosen scenarios folder when there is one, then the data folder,
// then the temporary one.
QStringList refuges(const Preferences &preferences)
{
    QStringList folders{Files::dataFolder(), QDir::tempPath()};
    if (const auto chosen = ScenarioFolder::current(preferences))
        folders.prepend(*chosen);
    return folders;
}

/// The copy has no sync identity, so that it can never be taken for the scenario that it came from.
QString writeCopy(const Scenario &scenario, const QString &folder)
{
    QDir().mkpath(folder);
    const QString name = ScenarioFolder::fileName("Récupéré — " + ScenarioFolder::fileName(scenario.name()));
    QString path = ScenarioFolder::availableURL(name, folder);
    Files::writeNew(path, ScenarioDocument{scenario}.data());
    // Limits the copy to its owner, which matters in a temporary folder that other accounts may
    // share.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

}

void DocumentRescue::keep(const Scenario &scenario, Preferences &preferences)
{
    Result<QString> copy;
    for (const QString &folder : refuges(preferences)) {
        // Once a copy is written, the remaining folders are skipped.
        if (!copy)
            copy = Result<QString>::of([&] { return writeCopy(scenario, folder); });
    }
    // When no folder took the copy, value throws before setValue runs, so the recorded list stays
    // unchanged.
    preferences.setValue(preferenceKey, preferences.value(preferenceKey).toStringList() << copy.value());
}

void DocumentRescue::keepLeftovers(Preferences &preferences)
{
    const std::optional<QString> folder = ScenarioFolder::current(preferences);
    if (!folder)
        return;
    Files::clearLeftovers(*folder, [&](const Files::Leftover &leftover) {
        // An export can be made again: only a scenario's own file holds work.
        if (!leftover.target.isEmpty() && !ScenarioFolder::isJSON(leftover.target))
            return;
        // Bytes that do not parse as a scenario are passed over without a copy. A leftover whose
        // target is unknown is still tried.
        const auto document =
            Result<ScenarioDocument>::of([&] { return ScenarioDocument::fromData(leftover.bytes, "brouillon.json"); });
        if (document)
            keep(document->scenario, preferences);
    });
}

QStringList DocumentRescue::takeFiles(Preferences &preferences)
{
    QStringList files = preferences.value(preferenceKey).toStringList();
    // The record is emptied before the missing files are filtered out, so a copy deleted in the
    // meantime is forgotten too.
    if (!files.isEmpty())
        preferences.setValue(preferenceKey, QStringList());
    files.removeIf([](const QString &path) { return !QFileInfo::exists(path); });
    return files;
}
