/*
 * Checks what ties an open document to its record in the account's workspace. An edit in the
 * window is staged into the record at once and sent after a pause; news from the site come back
 * through the record into the document. The checkpoint holds the content on which both last
 * agreed. The tests use a site run by the fixture, and pauses that end on request, so no test
 * waits for real delays. A second workspace on the same site plays another computer or another
 * teacher.
 */
#include "site/account/DocumentSyncObserver.h"

#include "../sync/Pauses.h"
#include "../sync/SyncingSite.h"
#include "document/OpenDocument.h"
#include "site/account/DocumentSyncLabel.h"
#include "site/sync/SiteSyncError.h"
#include "support/DiskFaults.h"
#include "support/DocumentTesting.h"
#include "support/SampleScenarios.h"
#include "support/Testing.h"

namespace {

using std::chrono::milliseconds;

// Takes the scenario by value, so the caller's own is left as it was.
Scenario withViewState(Scenario scenario, const QString &key, bool value)
{
    scenario.fields.set(key, JSONValue(value));
    return scenario;
}

/// A window on a record of alice's: its document, the checkpoint it owns, and what it showed the teacher.
struct Window
{
    // Opening is part of construction: the observer may stage, copy, refresh or report an error
    // before the constructor returns, so tests read the results straight afterwards.
    Window(
        SiteSyncWorkspace &workspace, const ScenarioDocument &content, Pauses &pauses,
        std::function<bool()> online = [] { return true; }, CollaborationSession *collaboration = nullptr)
        : document(content)
        , checkpoint(Binding<Scenario>::holding(content.scenario))
    {
        // Built last, in the body, because it is given the document, the checkpoint and a callback
        // into errors. Declared last as well, it is destroyed first, while these still exist. The
        // callback holds this, so a window must stay where it was built.
        observer.emplace(
            document, checkpoint, workspace, collaboration, std::move(online),
            [this](const QString &text) { errors.append(text); }, pauses.sleep());
    }

    QStringList errors;
    OpenDocument document;
    Binding<Scenario> checkpoint;
    std::optional<DocumentSyncObserver> observer;
};

// What a file looks like when it was saved from a synchronized record: its content together with
// the identity of that record.
ScenarioDocument linked(const Scenario &scenario, const SyncDocumentIdentity &identity)
{
    ScenarioDocument content;
    content.scenario = scenario;
    content.enteredEditor = true;
    content.syncIdentity = identity;
    return content;
}

class DocumentSyncObserverTest : public ::testing::Test
{
protected:
    // Each test starts with one record that has been uploaded, and so has a remote ID, a revision
    // and nothing left to send.
    DocumentSyncObserverTest()
    {
        identity = alice->addLocal(titled("Les volcans", SampleScenarios::lesson()));
        resultOf(alice->synchronize(identity.id));
    }

    // The waits that the windows left end from the event loop.
    ~DocumentSyncObserverTest() override
    {
        // Runs before the members are destroyed, so that waits ending now still find the workspace
        // and the site.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Reads the record afresh and returns a copy, so two calls around a change differ. It needs
    // the workspace, and must not be called once alice has been reset.
    [[nodiscard]] SiteSyncRecord record() const { return *alice->record(identity.id); }

    SyncingSite site;
    ScratchFolder folder, otherMac;
    // Declared after the site and the folder that it is built on, and therefore destroyed before
    // them.
    std::unique_ptr<SiteSyncWorkspace> alice = site.workspace(site.alice, folder);
    SyncDocumentIdentity identity;
    // Stands in for the observer's sleep: durations lists each wait asked for, and elapse() ends
    // the pending ones.
    Pauses pauses;
};

}

TEST_F(DocumentSyncObserverTest, StagesEachEditAtOnceAndSynchronizesOncePaused)
{
    const qint64 revision = *record().revision;
    Window window(*alice, linked(record().local, identity), pauses);
    EXPECT_TRUE(window.errors.isEmpty());
    // Opening alone already asks for one wait, at the pace of a scenario that nobody shares.
    EXPECT_EQ(pauses.durations, QList{DocumentSyncObserver::aloneDelay});

    EXPECT_EQ(DocumentSyncLabel::of(identity, *alice), (DocumentSyncLabel{"Synchronisé", "synchronized"}));

    const Scenario first = titled("Les volcans d’Auvergne", record().local);
    const Scenario second = titled("Les volcans du Massif central", record().local);
    window.document.scenario().set(first);
    window.document.scenario().set(second);
    EXPECT_EQ(record().local, second);
    // The checkpoint moves with each edit that could be staged, before anything is sent.
    EXPECT_EQ(window.checkpoint.get(), second);
    EXPECT_TRUE(record().hasUnsentChanges());
    // One wait for the opening and one for each of the two edits; a new edit cuts the wait before
    // it short.
    EXPECT_EQ(pauses.durations.size(), 3);
    EXPECT_EQ(DocumentSyncLabel::of(identity, *alice), (DocumentSyncLabel{"Modifications en attente", "synchronize"}));

    const int downloads = site.requestsTo("design.php");
    pauses.elapse();
    runUntil([&] { return !record().hasUnsentChanges(); });
    // Two edits but one new revision: what is sent is the last state, not each step.
    EXPECT_EQ(*record().revision, revision + 1);
    EXPECT_EQ(site.requestsTo("design.php"), downloads + 1)
        << "only the last wait, which no edit cut short, synchronizes";
    EXPECT_EQ(window.document.scenario().get(), second);
    EXPECT_EQ(DocumentSyncLabel::of(identity, *alice).text, "Synchronisé");
}

TEST_F(DocumentSyncObserverTest, RunsThePresenceOfASharedScenarioAndSynchronizesSooner)
{
    // Shared before the window opens, so that the presence finds another participant's access from
    // the start.
    site.share(*record().remoteID, site.alice, "bob", SiteShareRole::Editor);
    // The presence gets pauses of its own; its waits would otherwise mix with those of the
    // observer, whose last one is checked below.
    Pauses presencePauses;
    CollaborationSession session([] { return true; }, site.clock.clock(), presencePauses.sleep());
    std::optional<Window> window;
    window.emplace(
        *alice, linked(record().local, identity), pauses, [] { return true; }, &session);
    runUntil([&] { return session.shared(); });
    const int presences = site.requestsTo("presence.php");
    EXPECT_GE(presences, 1);

    window->document.scenario().set(titled("Les volcans, à plusieurs", record().local));
    EXPECT_EQ(pauses.durations.last(), DocumentSyncObserver::sharedDelay);
    EXPECT_EQ(record().local.name(), "Les volcans, à plusieurs");

    // Closing the window ends the presence, which says it is leaving.
    window.reset();
    // A departure is told from an ordinary presence request by the flag in its body, since both go
    // to the same address.
    const auto leaving = [&] {
        return std::ranges::count_if(site.server.requests(), [](const LoopbackServer::Request &request) {
            return request.target.endsWith("presence.php") && JSON::parse(request.body)["leaving"].isTrue();
        });
    };
    runUntil([&] { return leaving() == 1; });
    EXPECT_TRUE(session.participants().isEmpty());
}

TEST_F(DocumentSyncObserverTest, RunsNoPresenceOfflineNorBeforeTheFirstUpload)
{
    Pauses presencePauses;
    CollaborationSession offlineSession([] { return true; }, site.clock.clock(), presencePauses.sleep());
    CollaborationSession localSession([] { return true; }, site.clock.clock(), presencePauses.sleep());
    // Staged on this computer but not uploaded yet, so the site has no design to which a presence
    // could belong.
    const SyncDocumentIdentity fresh = alice->addLocal(titled("Les séismes", SampleScenarios::lesson()));
    const int presences = site.requestsTo("presence.php");
    {
        // The sessions are declared outside this block and outlive the windows whose observers use
        // them.
        Window offline(
            *alice, linked(record().local, identity), pauses, [] { return false; }, &offlineSession);
        Window local(
            *alice, linked(alice->record(fresh.id)->local, fresh), pauses, [] { return true; }, &localSession);
        presencePauses.elapse();
        QCoreApplication::processEvents();
        EXPECT_EQ(site.requestsTo("presence.php"), presences);
        // No wait was even asked for, which shows that the presence has not started, rather than
        // started and paused.
        EXPECT_TRUE(presencePauses.durations.isEmpty());

        // Its first upload gives the new record its design, and the presence begins.
        resultOf(alice->synchronize(fresh.id));
        runUntil([&] { return site.requestsTo("presence.php") > presences; });
    }
}

TEST_F(DocumentSyncObserverTest, LetsGoOfAWorkspaceThatTheAccountReplaced)
{
    Window window(*alice, linked(record().local, identity), pauses);
    // The observer was given this workspace and now outlives it. The edit that follows must reach
    // the document without touching what is gone.
    alice.reset();
    window.document.scenario().set(titled("Après le changement de compte", window.document.scenario().get()));
    pauses.elapse();
    QCoreApplication::processEvents();
    // An empty identity is how the observer says that it no longer follows a record.
    EXPECT_FALSE(window.observer->identity());
    EXPECT_TRUE(window.errors.isEmpty());
    EXPECT_EQ(window.document.scenario().get().name(), "Après le changement de compte");
}

TEST_F(DocumentSyncObserverTest, WithoutNetworkTheEditStaysStaged)
{
    Window window(*alice, linked(record().local, identity), pauses, [] { return false; });
    window.document.scenario().set(titled("Hors ligne", record().local));
    // The wait does end, but with the network reported away it leads to no upload, and the edit
    // stays in the record for a later one.
    pauses.elapse();
    QCoreApplication::processEvents();
    EXPECT_EQ(record().local.name(), "Hors ligne");
    EXPECT_TRUE(record().hasUnsentChanges());
}

TEST_F(DocumentSyncObserverTest, TakesANewerSiteRevisionAsOneUndoableStepKeepingItsViewState)
{
    // Reported offline, the window sends nothing by itself, and the explicit calls to synchronize
    // decide the order of events.
    Window window(*alice, linked(record().local, identity), pauses, [] { return false; });
    const Scenario before = withViewState(record().local, "allNotesExpanded", true);
    window.document.scenario().set(before);

    // The same teacher, on another computer, renames the scenario with its notes folded.
    auto elsewhere = site.workspace(site.alice, otherMac);
    resultOf(elsewhere->refresh());
    // The other workspace finds the scenario by its remote ID and then works on a record of its
    // own, under copy.id.
    const SiteSyncRecord copy = resultOf(elsewhere->downloadToMac(*record().remoteID));
    elsewhere->stage({copy.id, elsewhere->account().key},
                     withViewState(titled("Volcans et séismes", copy.local), "allNotesExpanded", false), copy.local);
    resultOf(elsewhere->synchronize(copy.id));

    // Both sides have changed: here the notes were unfolded, there the name was changed and the
    // notes folded. The name comes from the site, the folding from this window.
    resultOf(alice->synchronize(identity.id));
    const Scenario shown = window.document.scenario().get();
    EXPECT_EQ(shown.name(), "Volcans et séismes");
    EXPECT_TRUE(shown.fields["allNotesExpanded"].isTrue());
    EXPECT_EQ(shown, record().local);
    EXPECT_EQ(window.checkpoint.get(), shown);
    EXPECT_TRUE(window.errors.isEmpty());

    // A single undo returns to the teacher's own state, so the refresh went into the history as
    // one step.
    window.document.history().undo();
    EXPECT_EQ(window.document.scenario().get(), before);
}

TEST_F(DocumentSyncObserverTest, MergesAnEditThatCouldNotBeStagedWithTheRecordsNews)
{
    Window window(*alice, linked(record().local, identity), pauses, [] { return false; });
    const Scenario synced = record().local;
    const QString activity = synced.activities().first().fields["id"].toString();
    const Scenario edited = withViewState(
        SampleScenarios::withActivityValue(synced, activity, "title", "Lire la tribune"), "allNotesExpanded", true);
    {
        // Writes fail while this object lives; the block ends it right after the edit.
        const FullDisk full;
        window.document.scenario().set(edited);
    }
    ASSERT_EQ(window.errors.size(), 1);
    EXPECT_TRUE(window.errors.first().contains("plus assez de place")) << window.errors.first().toStdString();
    // The document keeps the edit, but the record and the checkpoint stay on the old content. That
    // content is the common base from which both sides' changes can later be told apart.
    EXPECT_EQ(record().local, synced);
    EXPECT_EQ(window.checkpoint.get(), synced);

    auto elsewhere = site.workspace(site.alice, otherMac);
    resultOf(elsewhere->refresh());
    const SiteSyncRecord copy = resultOf(elsewhere->downloadToMac(*record().remoteID));
    elsewhere->stage({copy.id, elsewhere->account().key},
                     withViewState(titled("Volcans et séismes", copy.local), "allNotesExpanded", false), copy.local);
    resultOf(elsewhere->synchronize(copy.id));
    resultOf(alice->synchronize(identity.id));

    const Scenario shown = window.document.scenario().get();
    // A three-way merge: the name changed on the site alone, the activity's title in the window
    // alone, and each survives. The view state follows the window.
    EXPECT_EQ(shown.name(), "Volcans et séismes");
    EXPECT_EQ(shown.activities().first().fields["title"].toString(), "Lire la tribune");
    EXPECT_TRUE(shown.fields["allNotesExpanded"].isTrue());
    EXPECT_EQ(record().local, shown) << "the merge is staged as an edit";
    EXPECT_EQ(window.checkpoint.get(), shown);
}

TEST_F(DocumentSyncObserverTest, KeepsAFileEditedWhileTheAccountWasAwayAsACopy)
{
    const Scenario synced = record().local;
    const Scenario edited = titled("Les volcans, revus dans le train", synced);
    // The file differs both from the record and from what was last known to be in the file, so its
    // content counts as work of the teacher's and may not be overwritten by a plain refresh.
    Window window(*alice, linked(edited, identity), pauses, [] { return false; });

    ASSERT_EQ(alice->records().size(), 2);
    // The copy is added after the existing record.
    const SiteSyncRecord kept = alice->records().last();
    EXPECT_EQ(kept.local, titled("Les volcans, revus dans le train — copie Mac", synced));
    // Without a remote ID the copy is unknown to the site, which is why its label shows changes
    // waiting.
    EXPECT_FALSE(kept.remoteID);
    EXPECT_EQ(DocumentSyncLabel::of(SyncDocumentIdentity{kept.id, identity.accountKey}, *alice),
              (DocumentSyncLabel{"Modifications en attente", "synchronize"}))
        << "to be uploaded as a scenario of its own";
    EXPECT_EQ(record().local, synced) << "the record is left as the site has it";
    EXPECT_EQ(window.document.scenario().get(), synced);
    EXPECT_EQ(window.checkpoint.get(), synced);
    EXPECT_EQ(window.errors, QStringList{"Ce fichier a été modifié alors que votre compte n’était pas ouvert ; vos "
                                         "modifications sont gardées dans le scénario « Les volcans, revus dans le "
                                         "train — copie Mac »."});

    // Nor is the refresh beyond recall.
    window.document.history().undo();
    EXPECT_EQ(window.document.scenario().get(), edited);
    EXPECT_EQ(record().local, edited) << "undoing is an edit of the teacher's, staged as any other";
}

TEST_F(DocumentSyncObserverTest, KeepsTheEditsMadeAwayAsACopyOnceTheStoreCanTakeIt)
{
    const Scenario synced = record().local;
    const Scenario edited = titled("Les volcans, revus dans le train", synced);
    std::optional<Window> window;
    {
        // The disk is full just while the window opens, when the copy should be written. The
        // window must then go on showing the edits, as no other place holds them.
        const FullDisk full;
        window.emplace(*alice, linked(edited, identity), pauses, [] { return false; });
    }
    ASSERT_EQ(window->errors.size(), 1);
    EXPECT_EQ(window->document.scenario().get(), edited);
    EXPECT_EQ(alice->records().size(), 1);

    // The record's news, once the disk has room again, come after the copy.
    auto elsewhere = site.workspace(site.alice, otherMac);
    resultOf(elsewhere->refresh());
    const SiteSyncRecord there = resultOf(elsewhere->downloadToMac(*record().remoteID));
    elsewhere->stage({there.id, elsewhere->account().key}, titled("Volcans et séismes", there.local), there.local);
    resultOf(elsewhere->synchronize(there.id));
    // The record's news give the observer another chance to write the copy. It has to succeed
    // before the document is refreshed, or the refresh would replace the edits.
    resultOf(alice->synchronize(identity.id));

    ASSERT_EQ(alice->records().size(), 2);
    // The copy holds the teacher's edits on the old content, without the new name from the site.
    EXPECT_EQ(alice->records().last().local, titled("Les volcans, revus dans le train — copie Mac", synced));
    EXPECT_EQ(record().local.name(), "Volcans et séismes");
    EXPECT_EQ(window->document.scenario().get(), record().local);
    // The first message came from the full disk; this second one comes with the copy.
    EXPECT_EQ(window->errors.size(), 2);
}

TEST_F(DocumentSyncObserverTest, RefreshesAFileThatOnlyMissedTheRecordsNews)
{
    const Scenario written = record().local;
    const Scenario newer = titled("Les volcans actifs", written);
    alice->stage(identity, newer, written);
    // This makes the difference from an edited file: the window's content matches what the file
    // was noted to hold, so it is merely old, and is refreshed with no copy and no message.
    alice->noteFileContent(identity.id, written); // the file was written before the record moved on
    Window window(*alice, linked(written, identity), pauses, [] { return false; });

    EXPECT_EQ(alice->records().size(), 1);
    EXPECT_EQ(window.document.scenario().get(), newer);
    EXPECT_EQ(record().local, newer);
    // The noted content moves on with the refresh; left behind, it would no longer describe what
    // the document shows.
    EXPECT_EQ(record().fileDigest, SiteSyncRecord::digest(newer));
    EXPECT_TRUE(window.errors.isEmpty());
}

TEST_F(DocumentSyncObserverTest, LeavesADocumentOfAnotherAccountAloneAndSaysSo)
{
    // The record's id is the same and just the account's key differs, so a check of the id alone
    // would take this document for the open account's own.
    const SyncDocumentIdentity bobs{identity.id, site.accountKey(site.bob)};
    const Scenario other = titled("Le scénario de Bob", record().local);
    {
        Window window(*alice, linked(other, bobs), pauses);
        EXPECT_EQ(window.errors, QStringList{SiteSyncError(SiteSyncError::WrongAccount).message()});
        window.document.scenario().set(titled("Toujours celui de Bob", other));
        EXPECT_FALSE(window.observer->identity());
        // Not even the wait that normally follows an opening was asked for, and the edit above was
        // not staged.
        EXPECT_TRUE(pauses.durations.isEmpty());
        EXPECT_EQ(DocumentSyncLabel::of(bobs, *alice), (DocumentSyncLabel{"Synchroniser", "icloud"}));
    }
    EXPECT_EQ(record().local.name(), "Les volcans");
    EXPECT_EQ(alice->records().size(), 1);
}

TEST_F(DocumentSyncObserverTest, FollowsTheRecordsReadOnlyFlagAndClearsItWhenGone)
{
    Window own(*alice, linked(record().local, identity), pauses, [] { return false; });
    EXPECT_FALSE(own.document.isReadOnly());

    // A viewer's copy, as a share gives it.
    const qint64 design = *record().remoteID;
    site.share(design, site.alice, "bob", SiteShareRole::Viewer);
    auto bob = site.workspace(site.bob, otherMac);
    resultOf(bob->refresh());
    const SiteSyncRecord bobs = resultOf(bob->downloadToMac(design));
    // The flag is optional in a record, and an absent one counts as writable.
    ASSERT_TRUE(bobs.readOnly.value_or(false));
    Window window(*bob, linked(bobs.local, {bobs.id, bob->account().key}), pauses, [] { return false; });
    EXPECT_TRUE(window.document.isReadOnly());

    // The owner's news still reach the viewer's window.
    own.document.scenario().set(titled("Les volcans, version finale", record().local));
    // The order matters: the owner's edit has to be on the site before the viewer's workspace asks
    // for it.
    resultOf(alice->synchronize(identity.id));
    resultOf(bob->synchronize(bobs.id));
    // Read-only stops the teacher's edits, not the refreshes that the observer makes.
    EXPECT_EQ(window.document.scenario().get().name(), "Les volcans, version finale");
    EXPECT_TRUE(window.document.isReadOnly());

    // The flag belongs to the link with the record, so ending the observer gives the document back
    // as writable.
    window.observer.reset();
    EXPECT_FALSE(window.document.isReadOnly());
}
