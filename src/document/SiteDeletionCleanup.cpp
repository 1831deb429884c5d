/*
 * Gathers the files linked to an identity, from the scenarios folder and from the open documents,
 * and closes the documents concerned before any file is moved to the Trash.
 */
#include "document/SiteDeletionCleanup.h"

#include "core/Files.h"
#include "document/ScenarioFolder.h"

void SiteDeletionCleanup::apply(const SyncDocumentIdentity &identity, const QString &workingFile,
                                DocumentController &controller, const Preferences &preferences)
{
    const auto isWorkingFile = [&](const QString &path) {
        return !workingFile.isEmpty() && DocumentFile(workingFile).isAt(path);
    };
    const std::optional<QString> folder = ScenarioFolder::current(preferences);
    QStringList targets = folder ? ScenarioFolder::files(identity, *folder) : QStringList();

    for (const DocumentController::Document &document : controller.documents()) {
        if (!document->file())
            continue;
        const QString path = document->file()->path();
        // An open document may lie outside the folder that was searched, so its own file is tested
        // too.
        if (ScenarioFolder::isLinked(path, identity))
            targets.append(path);
        if (targets.contains(path) || isWorkingFile(path))
            controller.close(*document);
    }

    // A file both open and in the folder can have been listed twice.
    targets.removeDuplicates();
    for (const QString &path : targets) {
        if (!isWorkingFile(path))
            Files::moveToTrash(path);
    }
}
