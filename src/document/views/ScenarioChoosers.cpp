/*
 * Runs the file dialogs for scenarios and hands the outcome to callbacks, together with the two
 * `ScenarioFolder` functions that need a window. Cancelling the dialogs for opening, importing or
 * saving calls nothing back, whereas the choice of a folder reports a cancellation as an empty
 * value. Nothing is saved here: `saveAs` only passes on a path.
 */
#include "document/views/ScenarioChoosers.h"

#include "core/Result.h"
#include "interchange/ScenarioImporter.h"

#include <QDir>

namespace {

QString startFolder(const Preferences &preferences)
{
    return ScenarioFolder::current(preferences).value_or(FileChooser::documentsFolder());
}

void chooseReadable(QWidget *opener, const QString &title, const QString &folder,
                    const ScenarioChoosers::Chosen &chosen)
{
    FileChooser::open(opener, title, {"Scénarios", ScenarioImporter::contentTypes()}, folder,
                      [chosen](const std::optional<QString> &path) {
                          if (path)
                              chosen(*path);
                      });
}

/// A free name, so that merely confirming the dialog replaces nothing.
QString proposedPath(OpenDocument &document, const Preferences &preferences)
{
    // The copy is proposed beside the document's own file, normally with a number: for
    // "Séance.json" it is "Séance 2.json". An untitled document, one in another format, or one
    // whose folder is gone gets its title in the start folder instead.
    if (document.savesAutomatically()) {
        if (const QDir folder = QFileInfo(document.file()->path()).dir(); folder.exists())
            return ScenarioFolder::availableURL(document.displayName(), folder.path());
    }
    const QString name = ScenarioFolder::fileName(document.scenario().get().name());
    return ScenarioFolder::availableURL(name, startFolder(preferences));
}

/// The dialog takes the end of a name such as "Séance 1.2" for an extension, and adds none.
QString withJSONExtension(const QString &path)
{
    // `fileName` keeps the whole "Séance 1.2", which becomes "Séance 1.2.json". If that exists, a
    // number is added, because the name confirmed in the dialog was a different one.
    const QFileInfo file(path);
    return ScenarioFolder::isJSON(path) ? path : ScenarioFolder::availableURL(file.fileName(), file.path());
}

}

void ScenarioFolder::choose(QWidget *opener, Preferences &preferences, const FileChooser::Callback &done)
{
    const FileChooser::FolderRequest request{
        .title = "Dossier des scénarios",
        .message = "Choisissez le dossier où vos scénarios seront enregistrés automatiquement.",
        .button = "Choisir",
        .start = startFolder(preferences)};
    // `preferences` is captured by reference and must live until the dialog has answered; `done`
    // is copied.
    FileChooser::chooseFolder(opener, request, [&preferences, done](const std::optional<QString> &folder) {
        if (folder)
            preferences.setValue(preferenceKey, *folder);
        // Called after the preference is stored, so that `current` already finds the new folder,
        // and called on a cancellation too.
        done(folder);
    });
}

void ScenarioFolder::require(QWidget *opener, Preferences &preferences, const FileChooser::Callback &done)
{
    // With a folder already chosen and still there, `done` runs at once and no dialog opens.
    if (const std::optional<QString> folder = current(preferences))
        done(folder);
    else
        choose(opener, preferences, done);
}

void ScenarioChoosers::open(QWidget *opener, const Preferences &preferences, const Chosen &chosen)
{
    chooseReadable(opener, "Ouvrir un scénario", startFolder(preferences), chosen);
}

void ScenarioChoosers::importFile(QWidget *opener, const std::function<void(const Scenario &)> &imported,
                                  const std::function<void(const QString &)> &failed)
{
    chooseReadable(opener, "Importer un scénario", FileChooser::documentsFolder(), [=](const QString &path) {
        // The bare file name goes along because its extension chooses the reader. An error in
        // reading or decoding ends up in `failed`, as a message.
        const auto scenario = Result<Scenario>::of(
            [&] { return ScenarioImporter::decode(Scenario::readFile(path), QFileInfo(path).fileName()); });
        if (scenario)
            imported(scenario.value());
        else
            failed(scenario.error());
    });
}

void ScenarioChoosers::saveAs(QWidget *opener, OpenDocument &document, const Preferences &preferences,
                              const Chosen &chosen)
{
    FileChooser::save(opener, "Enregistrer sous", {"Scénario JSON", {"json"}}, proposedPath(document, preferences),
                      [chosen](const std::optional<QString> &path) {
                          if (path)
                              chosen(withJSONExtension(*path));
                      });
}
