/*
 * Checks which file opens when a synced record is asked for, and what becomes of edits that only
 * the file holds. The opener prefers an open document of the record, then a file in the scenarios
 * folder that carries its identity, then a new file there; without a folder it uses the
 * workspace's working file. A file found on disk is compared with the record and with the content
 * last noted for it, then opened as it is, refreshed, or first copied to a new record. Tests read
 * the outcome from the shown documents, files, records and notices.
 */
#include "site/account/SiteDocumentOpener.h"

#include "../sync/SyncingSite.h"
#include "document/ScenarioFolder.h"
#include "site/sync/SiteSyncError.h"
#include "support/DiskFaults.h"
#include "support/DocumentTesting.h"

#include <QFileInfo>

namespace {

// A date that no write made during a test would leave, so finding it again on a file proves that
// the file was not rewritten.
const QDateTime longAgo(QDate(2025, 9, 1), QTime(8, 0), Qt::UTC);

/// Alice's lesson, synced, with her scenarios folder and her open documents.
class SiteDocumentOpenerTest : public testing::Test
{
protected:
    SiteDocumentOpenerTest()
    {
        preferences.setValue(ScenarioFolder::preferenceKey, scenarios.path());
        identity = workspace->addLocal(titled("Les volcans"));
        resultOf(workspace->synchronize(identity.id));
        QObject::connect(&documents, &DocumentController::showRequested,
                         [this](const DocumentController::Document &document) { shown.append(document); });
    }

    void open() { opener.open(identity.id, *workspace); }

    // A copy of the record as it is now; call it again after moveRecordOn(), as a value taken
    // earlier keeps the former title.
    [[nodiscard]] SiteSyncRecord record() const { return *workspace->record(identity.id); }
    [[nodiscard]] QByteArray recordFile() const { return fileOf(record().local, identity); }

    /// A file of the record in the scenarios folder, written long ago.
    QString linkedFile(const QString &name, const Scenario &scenario) const
    {
        const QString path = scenarios.write(name, fileOf(scenario, identity));
        age(path);
        return path;
    }

    static void age(const QString &path, const QDateTime &when = longAgo)
    {
        QFile file(path);
        // ReadWrite opens the file without emptying it, and setFileTime needs an open file.
        file.open(QIODevice::ReadWrite);
        file.setFileTime(when, QFileDevice::FileModificationTime);
    }

    /// Another edit of the record, as another computer would have sent it.
    void moveRecordOn(const QString &name) { workspace->stage(identity, titled(name, record().local), std::nullopt); }

    [[nodiscard]] QString shownPath() const { return shown.isEmpty() ? QString() : shown.last()->file()->path(); }

    // Declaration order carries the wiring: workspace is built from site and store, and opener
    // refers to documents and preferences, so each stands after what it uses.
    SyncingSite site;
    const ScratchFolder store, scenarios, elsewhere;
    std::unique_ptr<SiteSyncWorkspace> workspace = site.workspace(site.alice, store);
    Preferences preferences{store.path("settings.conf")};
    DocumentController documents{preferences};
    QStringList notices;
    SiteDocumentOpener opener{documents, preferences,
                              [this](const DocumentController::Document &opened, const QString &text) {
                                  // The notice must come after the document is shown; told
                                  // earlier, shown.last() would be another document or none.
                                  EXPECT_EQ(opened, shown.last()) << "told once the document is open";
                                  notices.append(text);
                              }};
    SyncDocumentIdentity identity;
    QList<DocumentController::Document> shown;
};

}

TEST_F(SiteDocumentOpenerTest, AnOpenDocumentOfTheRecordComesToTheFrontAndNothingIsWritten)
{
    const QString folderFile = linkedFile("Volcans.json", record().local);
    const QString workingFile = workspace->workingFile(identity.id);
    age(workingFile);
    // The second round opens the working file while Volcans.json still lies in the folder, so an
    // open document wins over a linked file that is not open.
    for (const QString &path : {folderFile, workingFile}) {
        SCOPED_TRACE(path.toStdString());
        const DocumentController::Document document = documents.open(path);
        moveRecordOn("Les volcans actifs " + QFileInfo(path).baseName());
        shown.clear();
        open();
        EXPECT_EQ(shown, QList{document});
        EXPECT_EQ(documents.documents().size(), 1);
        EXPECT_EQ(QFileInfo(path).lastModified(), longAgo) << "not refreshed, though the record is newer";
        documents.close(*document);
    }
    EXPECT_EQ(scenarios.entries(), QStringList{"Volcans.json"});
}

TEST_F(SiteDocumentOpenerTest, ADocumentOfTheSameRecordInAnotherAccountIsNotIt)
{
    // A record is told by its id and account key together. Here the id is the same and the key is
    // Bob's, so the opener passes over the open document and writes a file for Alice.
    const SyncDocumentIdentity bobs{identity.id, site.accountKey(site.bob)};
    const QString other = elsewhere.write("Celui de Bob.json", fileOf(record().local, bobs));
    const DocumentController::Document document = documents.open(other);
    open();
    ASSERT_EQ(documents.documents().size(), 2);
    EXPECT_NE(shown.last(), document);
    EXPECT_EQ(shownPath(), scenarios.path("Les volcans.json"));
}

TEST_F(SiteDocumentOpenerTest, WithoutAScenariosFolderTheWorkingDocumentIsOpened)
{
    preferences.setValue(ScenarioFolder::preferenceKey, QString());
    open();
    EXPECT_EQ(shownPath(), workspace->workingFileURL(identity.id));
    EXPECT_EQ(Files::read(shownPath()), recordFile());
    EXPECT_EQ(shown.last()->content().get().syncIdentity, identity);
    EXPECT_TRUE(scenarios.entries().isEmpty());
}

TEST_F(SiteDocumentOpenerTest, TheWorkingDocumentEditedWhileTheAccountWasAwayIsKeptAsACopyFirst)
{
    preferences.setValue(ScenarioFolder::preferenceKey, QString());
    open();
    const QString path = shownPath();
    documents.close(*shown.last());

    // Opened from the recent files under another account, say, and edited there.
    const Scenario edited = titled("Les volcans, revus dans le train", record().local);
    // The file now matches neither the record nor the content last noted for it, which is what
    // marks it as edited. Its text becomes a second record before the file is overwritten.
    Files::writeAtomically(path, fileOf(edited, identity));
    moveRecordOn("Les volcans du Massif central");
    open();
    EXPECT_EQ(shownPath(), path);
    EXPECT_EQ(Files::read(path), recordFile());
    ASSERT_EQ(workspace->records().size(), 2);
    const SiteSyncRecord copy = workspace->records().last();
    EXPECT_EQ(copy.local, titled("Les volcans, revus dans le train — copie Mac", edited));
    EXPECT_EQ(notices, QStringList{SiteSyncWorkspace::keptEditsNotice(copy)});
    documents.close(*shown.last());

    // Merely older than the record: refreshed, with no copy.
    const Scenario written = record().local;
    moveRecordOn("Les volcans d’Auvergne");
    // The file still holds the Massif central title, the record now the Auvergne one. As the noted
    // content equals the file's, overwriting it loses no edits, and the count stays at 2.
    workspace->noteFileContent(identity.id, written); // the file was written before the record moved on
    open();
    EXPECT_EQ(Files::read(path), recordFile());
    EXPECT_EQ(workspace->records().size(), 2);
}

TEST_F(SiteDocumentOpenerTest, AFolderWithoutTheRecordsFileGetsANewOneUnderTheFirstFreeName)
{
    // Carries no identity, so its title alone must not make it the record's file.
    const QByteArray unrelated = fileOf(titled("Les volcans"));
    scenarios.write("Les volcans.json", unrelated);
    moveRecordOn("Les volcans");
    open();
    // The name comes from the title: Les volcans.json is taken, so the file becomes Les volcans
    // 2.json.
    EXPECT_EQ(shownPath(), scenarios.path("Les volcans 2.json"));
    EXPECT_EQ(Files::read(shownPath()), recordFile());
    EXPECT_EQ(Files::read(scenarios.path("Les volcans.json")), unrelated);
    // The digest of what was just written is kept with the record, so that a later open can tell a
    // stale file from an edited one.
    EXPECT_EQ(record().fileDigest, SiteSyncRecord::digest(record().local));
}

TEST_F(SiteDocumentOpenerTest, ALinkedFileIsRefreshedOnlyWhenItMerelyMissedTheRecordsNews)
{
    // What the file holds, against what was last written to it or staged from it.
    const QString path = scenarios.path("Volcans.json");
    const Scenario synced = record().local;

    // Identical: opened as it is.
    linkedFile("Volcans.json", synced);
    open();
    EXPECT_EQ(QFileInfo(path).lastModified(), longAgo);
    EXPECT_EQ(shownPath(), path);
    documents.close(*shown.last());

    // Stale: it takes the record's news, whatever the dates say.
    moveRecordOn("Les volcans actifs");
    workspace->noteFileContent(identity.id, synced); // the file was written before the record moved on
    linkedFile("Volcans.json", synced);
    age(path, record().lastSyncedAt->addDays(1)); // a date that would once have kept it as it was
    open();
    EXPECT_EQ(Files::read(path), recordFile());
    EXPECT_EQ(workspace->records().size(), 1);
    EXPECT_EQ(record().fileDigest, SiteSyncRecord::digest(record().local));
    EXPECT_TRUE(notices.isEmpty());
    documents.close(*shown.last());

    // Edited while the account was away: the edits become a scenario of their own before the file is refreshed.
    const Scenario edited = titled("Les volcans, revus dans le train", record().local);
    moveRecordOn("Les volcans du Massif central");
    linkedFile("Volcans.json", edited);
    open();
    EXPECT_EQ(Files::read(path), recordFile());
    ASSERT_EQ(workspace->records().size(), 2);
    const SiteSyncRecord copy = workspace->records().last();
    EXPECT_EQ(copy.local, titled("Les volcans, revus dans le train — copie Mac", edited));
    EXPECT_EQ(copy.status(), SiteSyncStatus::Pending);
    EXPECT_EQ(notices, QStringList{SiteSyncWorkspace::keptEditsNotice(copy)});
    EXPECT_EQ(shownPath(), path);
    EXPECT_EQ(shown.last()->scenario().get(), record().local);
}

TEST_F(SiteDocumentOpenerTest, OnlyTheFirstOfSeveralLinkedFilesIsConsidered)
{
    const Scenario synced = record().local;
    moveRecordOn("Les volcans actifs");
    workspace->noteFileContent(identity.id, synced);
    // Both files hold the same text and date, so only the name sets them apart: A.json is taken
    // and refreshed, while B.json stays stale.
    const QString first = linkedFile("A.json", synced);
    const QString second = linkedFile("B.json", synced);
    open();
    EXPECT_EQ(shownPath(), first);
    EXPECT_EQ(Files::read(first), recordFile());
    EXPECT_EQ(Files::read(second), fileOf(synced, identity));
    EXPECT_EQ(workspace->records().size(), 1);
}

TEST_F(SiteDocumentOpenerTest, EditsKeptBeforeARefreshThatFailedAreNotKeptTwice)
{
    const QString path = linkedFile("Volcans.json", titled("Les volcans, revus dans le train", record().local));
    {
        // The folder refuses writes only within this block. The copy goes to the store, elsewhere,
        // so it is kept before the refresh of the file fails.
        const UnwritableFolder locked(scenarios.path());
        EXPECT_FALSE(errorOf([&] {
                         open();
                         return 0;
                     }).isEmpty());
    }
    EXPECT_TRUE(documents.documents().isEmpty());
    ASSERT_EQ(workspace->records().size(), 2) << "the edits are safe";
    // The retry meets the same edited file, adds no second copy of its edits, and refreshes it: 2
    // records, not 3.
    open();
    EXPECT_EQ(Files::read(path), recordFile());
    EXPECT_EQ(workspace->records().size(), 2);
    EXPECT_EQ(shownPath(), path);
}

TEST_F(SiteDocumentOpenerTest, FailuresAreThrownAndOpenNothing)
{
    // No file of the record exists yet, so the opener has to create one and the locked folder
    // stops it. The lambda ends the lock before the checks that follow.
    const QString refusal = [&] {
        const UnwritableFolder locked(scenarios.path());
        return errorOf([&] {
            open();
            return 0;
        });
    }();
    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_TRUE(documents.documents().isEmpty());

    const QString missing = SiteSyncError(SiteSyncError::Missing).message();
    preferences.setValue(ScenarioFolder::preferenceKey, QString());
    EXPECT_EQ(errorOf([&] {
                  opener.open(QUuid::createUuid(), *workspace);
                  return 0;
              }),
              missing);
    // A workspace without a store has no record to find, so even an id known elsewhere ends in
    // Missing.
    SiteSyncWorkspace withoutStore(workspace->account(), workspace->service(), std::nullopt);
    EXPECT_EQ(errorOf([&] {
                  opener.open(identity.id, withoutStore);
                  return 0;
              }),
              missing);
    EXPECT_TRUE(documents.documents().isEmpty());
}
