/*
 * Runs a DocumentController against real files in two scratch folders and checks which documents
 * stay open and which files stay on disk. Documents are opened from freshly written files, then
 * renamed, saved over or deleted on the site, and the tests compare the controller's list with the
 * folders' entries. Preferences carry the recent files, the scenarios folder and the rescued files
 * from one call to the next.
 */
#include "document/DocumentController.h"

#include "document/DocumentRescue.h"
#include "document/RecentFiles.h"
#include "document/ScenarioFolder.h"
#include "document/SiteDeletionCleanup.h"
#include "support/DiskFaults.h"
#include "support/DocumentTesting.h"

#include <QDir>

namespace {

struct DocumentControllerTest : testing::Test
{
    // Members are built in this order: the preferences file lies in elsewhere, and the controller
    // needs the preferences.
    const ScratchFolder folder;
    const ScratchFolder elsewhere;
    Preferences preferences{elsewhere.path("settings/preferences.conf")};
    DocumentController controller{preferences};
};

}

TEST_F(DocumentControllerTest, AFileIsOpenOnceWhateverThePathToIt)
{
    const QString path = folder.write("Plan.json", fileOf(titled("Plan")));
    QFile::link(path, elsewhere.path("Lien.json"));
    const auto document = controller.open(path);
    EXPECT_EQ(controller.open(elsewhere.path("Lien.json")), document);

    const auto untitled = controller.openUntitled({});
    // Saving over a file that another document has open is refused before anything is written, so
    // the file keeps its title.
    EXPECT_NE(errorOf([&] { controller.saveAs(*untitled, path); }), "");
    EXPECT_EQ(savedAt(path).name(), "Plan");

    EXPECT_EQ(errorOf([&] { return controller.open(folder.path()); }), "Impossible de lire ce document.");
    // Plan and the untitled document; neither the link nor the failed attempt added one.
    EXPECT_EQ(controller.documents().size(), 2);
}

TEST_F(DocumentControllerTest, RecentFilesFollowRenames)
{
    const auto first = controller.open(folder.write("Un.json", fileOf(titled("Un"))));
    controller.open(folder.write("Deux.json", fileOf(titled("Deux"))));
    first->move(folder.path("Trois.json"));
    // The renamed file comes first although Deux was opened after it.
    EXPECT_EQ(RecentFiles::paths(preferences), (QStringList{folder.path("Trois.json"), folder.path("Deux.json")}));
}

TEST_F(DocumentControllerTest, ADeletionOnTheSiteClosesAndTrashesOnlyThatScenario)
{
    QDir().mkpath(QDir::homePath() + "/.local/share");
    preferences.setValue(ScenarioFolder::preferenceKey, folder.path());
    const QByteArray linked = fileOf(titled("Lié"), someIdentity);
    folder.write("fermé.json", linked);
    elsewhere.write("fermé.json", linked);
    const QString workingFile = elsewhere.write("travail.json", linked);
    const auto edited = controller.open(folder.write("ouvert.json", linked));
    edited->scenario().set(titled("Modifié"));
    controller.open(elsewhere.write("ouvert.json", linked));
    controller.open(workingFile);
    // Same id and same title but another account: an identity matches only when both its parts do.
    const QList unrelated{
        controller.open(folder.write("autre.json", fileOf(titled("Lié"), {{someIdentity.id, "compte-b"}}))),
        controller.openUntitled({})};

    SiteDeletionCleanup::apply(someIdentity, workingFile, controller, preferences);
    // This document still held an unsaved edit when it was closed. Saving it now must not bring
    // ouvert.json back into the folder.
    edited->autosave();

    EXPECT_EQ(controller.documents(), unrelated);
    EXPECT_EQ(folder.entries(), QStringList{"autre.json"});
    // The closed copy outside the scenarios folder is not searched for, and the working file is
    // closed but left on disk.
    EXPECT_EQ(elsewhere.entries(), (QStringList{"fermé.json", "settings", "travail.json"}));
    EXPECT_EQ(QDir(QDir::homePath() + "/.local/share/Trash/files").entryList(QDir::Files).size(), 3);
}

TEST_F(DocumentControllerTest, WithoutAScenariosFolderADeletionOnTheSiteTrashesOnlyTheOpenCopies)
{
    QDir().mkpath(QDir::homePath() + "/.local/share");
    const QByteArray linked = fileOf(titled("Lié"), someIdentity);
    folder.write("fermé.json", linked);
    controller.open(folder.write("ouvert.json", linked));
    const auto other = controller.open(folder.write("autre.json", fileOf(titled("Autre"))));
    const QDir trash(QDir::homePath() + "/.local/share/Trash/files");
    // Counted beforehand because the trash may already hold files.
    const qsizetype trashed = trash.entryList(QDir::Files).size();

    SiteDeletionCleanup::apply(someIdentity, {}, controller, preferences);

    EXPECT_EQ(controller.documents(), QList{other});
    EXPECT_EQ(folder.entries(), (QStringList{"autre.json", "fermé.json"}));
    EXPECT_EQ(trash.entryList(QDir::Files).size(), trashed + 1);
}

TEST_F(DocumentControllerTest, RescuedWorkGoesWhereItCanAndIsHandedBackOnce)
{
    preferences.setValue(ScenarioFolder::preferenceKey, folder.path());
    DocumentRescue::keep(titled("Un"), preferences);
    // From here the scenarios folder refuses new files, so the second rescue has to land somewhere
    // else.
    const UnwritableFolder fault(folder.path());
    DocumentRescue::keep(titled("Deux"), preferences);

    const QStringList files = DocumentRescue::takeFiles(preferences);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0], folder.path("Récupéré — Un.json"));
    EXPECT_EQ(savedAt(files[1]), titled("Deux"));
    EXPECT_TRUE(DocumentRescue::takeFiles(preferences).isEmpty());
}
