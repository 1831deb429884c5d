#pragma once

#include "core/Preferences.h"
#include "model/Scenario.h"
#include "model/SyncDocumentIdentity.h"

/// The folder, chosen once by the teacher, in which new scenarios are saved under their title.
namespace ScenarioFolder {

constexpr auto preferenceKey = "scenarioFolderPath";

/// The chosen folder, as long as it exists.
[[nodiscard]] std::optional<QString> current(const Preferences &preferences);

/// True for a path that ends in ".json", in either case.
[[nodiscard]] bool isJSON(const QString &path);

/// A name, without extension, that is safe for a file whatever the title.
[[nodiscard]] QString fileName(const QString &title);

/// The first free path among "name.json", "name 2.json"… The path `excluding` counts as free.
[[nodiscard]] QString availableURL(const QString &name, const QString &folder, const QString &excluding = {});

/// Where a file goes when its scenario's title changes. Nowhere when the teacher named it by hand.
[[nodiscard]] std::optional<QString> renamedURL(const QString &path, const QString &previousTitle,
                                                const QString &title);

enum class Start { Editor, Assistant };

/// Writes a new file, marked for upload and named after the title, and returns its path. Throws a `UserError`.
[[nodiscard]] QString add(Scenario scenario, Start start, const QString &folder);

/// False for a scenario with neither a moment nor a title of its own.
[[nodiscard]] bool hasContent(const Scenario &scenario);

/// Each takes its hidden key out of the scenario, and tells whether it held the one value that counts.
bool extractAssistantStart(Scenario &scenario);
bool extractPendingUpload(Scenario &scenario);

/// True for a JSON file that holds a valid scenario with this identity.
[[nodiscard]] bool isLinked(const QString &path, const SyncDocumentIdentity &identity);

/// The linked files that lie directly in the folder and are not hidden.
[[nodiscard]] QStringList files(const SyncDocumentIdentity &linkedTo, const QString &folder);

}
