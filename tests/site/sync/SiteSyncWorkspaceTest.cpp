#include "SyncingSite.h"
#include "core/Files.h"
#include "document/ScenarioDocument.h"
#include "model/ScenarioMerge.h"
#include "site/sync/SiteSyncError.h"
#include "support/DiskFaults.h"
#include "support/DocumentTesting.h"
#include "support/SampleScenarios.h"
#include "support/Testing.h"

namespace {

Scenario withDescription(const Scenario &scenario, const QString &activity, const QString &text)
{
    return SampleScenarios::withActivityValue(scenario, activity, "description", text);
}

// An activity that is not there gives an empty string, so a merge that dropped it fails the
// comparison instead of crashing.
QString descriptionOf(const Scenario &scenario, const QString &activity)
{
    for (const Activity &each : scenario.activities())
        if (each.id() == activity)
            return each["description"];
    return {};
}

/// A record of the lesson, uploaded by its owner.
struct Uploaded
{
    std::unique_ptr<SiteSyncWorkspace> workspace;
    // This id names the record in the local store, while design is the number the site gave. Two
    // users of one design have different record ids.
    QUuid id;
    qint64 design = 0;
};

// The folder must outlive the returned workspace, which keeps its records there.
Uploaded upload(SyncingSite &site, qint64 owner, const ScratchFolder &folder, const Scenario &scenario)
{
    Uploaded uploaded{site.workspace(owner, folder)};
    uploaded.id = uploaded.workspace->addLocal(scenario).id;
    resultOf(uploaded.workspace->synchronize(uploaded.id));
    // The remoteID is set by the finished upload, so it can be read only after the synchronize
    // above.
    uploaded.design = *uploaded.workspace->record(uploaded.id)->remoteID;
    return uploaded;
}

}

TEST(SiteSyncWorkspace, ANewScenarioIsUploadedOnceEvenWhenTheAnswerIsLost)
{
    SyncingSite site;
    const ScratchFolder folder;
    auto workspace = site.workspace(site.alice, folder);
    const SyncDocumentIdentity identity = workspace->addLocal(SampleScenarios::lesson());
    EXPECT_EQ(identity.accountKey, site.accountKey(site.alice));
    EXPECT_EQ(workspace->record(identity.id)->status(), SiteSyncStatus::Pending);

    // The count already includes the request being judged, so 1 means the first creation. The site
    // carries it out but its answer never arrives; a second attempt is answered as usual.
    site.site.fate = [&](const LoopbackServer::Request &request) {
        return request.target.contains("design-create") && site.requestsTo("design-create.php") == 1
                   ? StandInSite::Fate::AnswerLost
                   : StandInSite::Fate::Answered;
    };
    // The design now exists on the site while the record has no remoteID, which is the state a
    // dropped connection leaves behind.
    EXPECT_NE(failureOf(workspace->synchronize(identity.id)), "");
    EXPECT_FALSE(workspace->record(identity.id)->remoteID);
    // A failed sync must give up its mark, or the next synchronize would be refused as busy.
    EXPECT_TRUE(workspace->syncing().isEmpty());

    // The edits made meanwhile are not lost to the design that the first upload made.
    const Scenario edited = titled("Les volcans, revu", SampleScenarios::lesson());
    // Without an expected former scenario, stage replaces the local one unconditionally.
    workspace->stage(identity, edited, std::nullopt);
    resultOf(workspace->synchronize(identity.id));
    const SiteSyncRecord record = *workspace->record(identity.id);
    ASSERT_EQ(site.site.designs().size(), 1);
    const StandInSite::Design &design = site.site.designs().first();
    EXPECT_EQ(record.remoteID, design.id);
    // The creation whose answer was lost made revision 1, and the edit was saved on top of it as
    // revision 2. A duplicate creation would have left two designs.
    EXPECT_EQ(record.revision, 2);
    EXPECT_EQ(record.local, edited);
    EXPECT_EQ(record.status(), SiteSyncStatus::Synchronized);
    EXPECT_EQ(record.lastSyncedAt, site.clock.now());
    EXPECT_EQ(Scenario{design.document}, record.local);

    // What was published was written: a restart finds it as it was.
    EXPECT_EQ(site.workspace(site.alice, folder)->records(), workspace->records());
}

TEST(SiteSyncWorkspace, EditsOnBothSidesAreMergedWithTheLocalViewStateKept)
{
    SyncingSite site;
    const ScratchFolder aliceFolder, bobFolder;
    Uploaded alice = upload(site, site.alice, aliceFolder, SampleScenarios::lesson());
    site.share(alice.design, site.alice, "bob", SiteShareRole::Editor);
    auto bob = site.workspace(site.bob, bobFolder);
    resultOf(bob->refresh());
    const SiteSyncRecord bobs = resultOf(bob->downloadToMac(alice.design));
    EXPECT_FALSE(bobs.readOnly);

    // An identity pairs a record id with an account key. Both users work on one design, yet each
    // needs the identity of their own record.
    const SyncDocumentIdentity aliceIdentity{alice.id, site.accountKey(site.alice)};
    const SyncDocumentIdentity bobIdentity{bobs.id, site.accountKey(site.bob)};
    // Alice changes a1 and Bob a2, so the two edits do not overlap and can be merged without a
    // conflict.
    alice.workspace->stage(aliceIdentity,
                           withDescription(alice.workspace->record(alice.id)->local, "a1", "Alice écrit ici."),
                           std::nullopt);
    bob->stage(bobIdentity, withDescription(bobs.local, "a2", "Bob écrit là."), std::nullopt);

    // Both start from revision 1: Bob has read it, and his save waits until Alice's is in. So the site refuses
    // his, and he downloads hers and goes again.
    SiteAccess &bobsAccess = *site.accesses[site.bob];
    // Both users call the same addresses, so the bearer token is what tells Bob's requests from
    // Alice's.
    const QByteArray bobsBearer = "Bearer " + bobsAccess.token.toUtf8();
    site.site.fate = [&](const LoopbackServer::Request &request) {
        if (request.target.startsWith("/api/v1/design.php") && request.headers.value("authorization") == bobsBearer)
            bobsAccess.holdsNext = true;
        return StandInSite::Fate::Answered;
    };
    // Counted beforehand because earlier steps have already downloaded designs.
    const int downloads = site.requestsTo("design.php");
    auto second = bob->synchronize(bobs.id);
    // Once the download has reached the site, Bob's sync is bound to revision 1. Letting Alice
    // save any earlier would give him her revision straight away, and no save would be refused.
    runUntil([&] { return site.requestsTo("design.php") == downloads + 1; });
    // The hook must go before Bob downloads again, or it would hold his second save as well.
    site.site.fate = {};
    resultOf(alice.workspace->synchronize(alice.id));
    // The hold is lifted before the wake, so that nothing Bob sends from here on has to wait.
    bobsAccess.holdsNext = false;
    bobsAccess.release.wake();
    resultOf(std::move(second));
    // Alice fetches the merged revision here; she has nothing left to send.
    resultOf(alice.workspace->synchronize(alice.id));
    resultOf(bob->synchronize(bobs.id));

    const Scenario onSite{site.site.designs().first().document};
    for (const Scenario &local : {alice.workspace->record(alice.id)->local, bob->record(bobs.id)->local}) {
        EXPECT_EQ(descriptionOf(local, "a1"), "Alice écrit ici.");
        EXPECT_EQ(descriptionOf(local, "a2"), "Bob écrit là.");
        // The view state is left out because each copy may keep its own; only the content has to
        // agree with the site.
        EXPECT_EQ(ScenarioMerge::withoutViewState(local), ScenarioMerge::withoutViewState(onSite));
    }
    EXPECT_EQ(alice.workspace->record(alice.id)->status(), SiteSyncStatus::Synchronized);
    EXPECT_EQ(bob->record(bobs.id)->status(), SiteSyncStatus::Synchronized);
    // One save from Alice, one from Bob that was refused, and his second one after merging. The
    // first upload went through design-create.php and is not counted.
    EXPECT_EQ(site.requestsTo("design-save.php"), 3);

    // Where both sides changed, the view state stays the local one, even where only the site's changed.
    Scenario mine = withDescription(alice.workspace->record(alice.id)->local, "a3", "Encore Alice.");
    mine.setMetaValue("boardLayout", "columns");
    // Only Alice touches this field. A plain three-way merge would therefore carry her value over
    // to Bob, which is what must not happen.
    mine.fields.set("topPanelCollapsed", false);
    alice.workspace->stage(aliceIdentity, mine, std::nullopt);
    Scenario theirs = withDescription(bob->record(bobs.id)->local, "a4", "Encore Bob.");
    theirs.setMetaValue("boardLayout", "grid");
    bob->stage(bobIdentity, theirs, std::nullopt);
    // Alice saves first, so that Bob's sync is the one that has to merge.
    resultOf(alice.workspace->synchronize(alice.id));
    resultOf(bob->synchronize(bobs.id));
    const Scenario merged = bob->record(bobs.id)->local;
    EXPECT_EQ(merged.meta()["boardLayout"], "grid");
    EXPECT_EQ(merged.fields["topPanelCollapsed"], theirs.fields["topPanelCollapsed"]);
    // Makes sure the two values really differ; otherwise the line above would prove nothing.
    EXPECT_NE(merged.fields["topPanelCollapsed"], mine.fields["topPanelCollapsed"]);
    EXPECT_EQ(descriptionOf(merged, "a3"), "Encore Alice.");
    EXPECT_EQ(descriptionOf(merged, "a4"), "Encore Bob.");
    // Bob saved last, so the site holds his merged scenario whole, view state included.
    EXPECT_EQ(Scenario{site.site.designs().first().document}, merged);
}

TEST(SiteSyncWorkspace, AViewerSendsNothingAndEditsThatCanNoLongerBeSentAreAConflict)
{
    SyncingSite site;
    const ScratchFolder aliceFolder, bobFolder;
    Uploaded alice = upload(site, site.alice, aliceFolder, SampleScenarios::lesson());
    site.share(alice.design, site.alice, "bob", SiteShareRole::Viewer);
    auto bob = site.workspace(site.bob, bobFolder);
    resultOf(bob->refresh());
    const SiteSyncRecord copy = resultOf(bob->downloadToMac(alice.design));
    EXPECT_EQ(copy.readOnly, true);

    // A viewer's own view state stays, and the owner's next revision comes in without any save.
    Scenario viewed = copy.local;
    viewed.setMetaValue("boardLayout", "grid");
    // The third argument is what the caller believes the record holds; stage goes ahead only
    // because it still matches.
    bob->stage({copy.id, site.accountKey(site.bob)}, viewed, copy.local);
    alice.workspace->stage({alice.id, site.accountKey(site.alice)},
                           titled("Les volcans, revu", alice.workspace->record(alice.id)->local), std::nullopt);
    resultOf(alice.workspace->synchronize(alice.id));
    // Counted after Alice's save, so any further save could only be Bob's.
    const int saves = site.requestsTo("design-save.php");
    resultOf(bob->synchronize(copy.id));
    EXPECT_EQ(site.requestsTo("design-save.php"), saves);
    EXPECT_EQ(bob->record(copy.id)->local.name(), "Les volcans, revu");
    // Alice's new title has come in above, while the layout Bob chose for himself survives the
    // download.
    EXPECT_EQ(bob->record(copy.id)->local.meta()["boardLayout"], "grid");
    EXPECT_EQ(bob->record(copy.id)->status(), SiteSyncStatus::Synchronized);

    // An editor who is made a viewer keeps their edits, in a copy.
    site.share(alice.design, site.alice, "bob", SiteShareRole::Editor);
    resultOf(bob->refresh());
    // The flag is optional, and a record without it counts as writable.
    EXPECT_FALSE(bob->record(copy.id)->readOnly.value_or(false));
    const Scenario edited = withDescription(bob->record(copy.id)->local, "a1", "Le texte de Bob.");
    bob->stage({copy.id, site.accountKey(site.bob)}, edited, std::nullopt);
    // The role changes on the site without a refresh by Bob, so his workspace still takes him for
    // an editor when the sync starts.
    resultOf(site.api(site.alice).changeRole(alice.design, site.bob, SiteShareRole::Viewer));
    // Ending in a conflict is not a failure of the task: it completes, and the outcome is read
    // from the record.
    resultOf(bob->synchronize(copy.id));
    const SiteSyncRecord conflict = *bob->record(copy.id);
    EXPECT_EQ(conflict.status(), SiteSyncStatus::Conflict);
    EXPECT_EQ(conflict.readOnly, true);
    EXPECT_EQ(conflict.local, edited);

    // The edits move to a new record at the end of the list, not linked to any design, while the
    // existing record takes the site's version and stops being in conflict.
    const SiteSyncRecord kept = bob->keepBoth(copy.id);
    EXPECT_EQ(bob->records().last(), kept);
    EXPECT_EQ(kept.local.name(), "Les volcans, revu — copie Mac");
    EXPECT_EQ(descriptionOf(kept.local, "a1"), "Le texte de Bob.");
    EXPECT_FALSE(kept.remoteID);
    EXPECT_EQ(kept.status(), SiteSyncStatus::Pending);
    EXPECT_EQ(bob->record(copy.id)->status(), SiteSyncStatus::Synchronized);
    EXPECT_EQ(bob->record(copy.id)->local, conflict.remoteConflict->document);
    // The conflict was settled by the first call, so a second one has nothing to keep and is
    // refused.
    EXPECT_EQ(errorOf([&] { return bob->keepBoth(copy.id); }), SiteSyncError(SiteSyncError::InvalidResponse).message());
    EXPECT_EQ(site.workspace(site.bob, bobFolder)->records(), bob->records());
}

TEST(SiteSyncWorkspace, ACopyWithNoVersionInCommonWithANewerSiteIsAConflict)
{
    SyncingSite site;
    const ScratchFolder aliceFolder, otherFolder;
    Uploaded alice = upload(site, site.alice, aliceFolder, SampleScenarios::lesson());
    alice.workspace->stage({alice.id, site.accountKey(site.alice)}, titled("Revu", SampleScenarios::lesson()),
                           std::nullopt);
    resultOf(alice.workspace->synchronize(alice.id));

    // A copy that knows revision 1 of the design, but not what it held.
    SiteSyncRecord stray{.id = QUuid::createUuid(),
                         .remoteID = alice.design,
                         .revision = 1,
                         .local = titled("Autre", SampleScenarios::lesson())};
    // Written before the workspace is opened, because a workspace takes its records from the store
    // when it is made.
    SiteSyncDisk(otherFolder.path("SiteSync")).write(site.accountKey(site.alice), {stray}, {stray.id});
    auto other = site.workspace(site.alice, otherFolder);
    resultOf(other->synchronize(stray.id));
    const SiteSyncRecord conflict = *other->record(stray.id);
    EXPECT_EQ(conflict.status(), SiteSyncStatus::Conflict);
    EXPECT_EQ(conflict.local, stray.local);
    EXPECT_EQ(conflict.remoteConflict->revision, 2);
    EXPECT_EQ(conflict.remoteConflict->document.name(), "Revu");
    EXPECT_EQ(Scenario{site.site.designs().first().document}.name(), "Revu");

    // Nothing is synchronized by itself until the teacher has chosen.
    const int downloads = site.requestsTo("design.php");
    // The task ends without an error and without a request: while a conflict stands, an automatic
    // sync has nothing to do.
    resultOf(other->synchronizeAutomatically(stray.id));
    EXPECT_EQ(site.requestsTo("design.php"), downloads);

    // Nor is a merge that is no valid scenario sent.
    SiteSyncRecord broken{.id = QUuid::createUuid(),
                          .remoteID = alice.design,
                          .revision = 1,
                          .local = withDescription(SampleScenarios::lesson(), "a5", "Ailleurs"),
                          .base = SampleScenarios::lesson()};
    broken.local = SampleScenarios::withActivityValue(broken.local, "a5", "duration", -5);
    SiteSyncDisk(otherFolder.path("SiteSync"))
        .write(site.accountKey(site.alice), other->records() + QList{broken}, {broken.id});
    // The workspace opened earlier does not know about a record added behind its back, hence a new
    // one.
    auto reopened = site.workspace(site.alice, otherFolder);
    const int saves = site.requestsTo("design-save.php");
    resultOf(reopened->synchronize(broken.id));
    EXPECT_EQ(reopened->record(broken.id)->status(), SiteSyncStatus::Conflict);
    // The invalid edit stays in the local copy, so the teacher can still correct it.
    EXPECT_EQ(reopened->record(broken.id)->local, broken.local);
    EXPECT_EQ(site.requestsTo("design-save.php"), saves);
}

TEST(SiteSyncWorkspace, ADesignGoneFromTheSiteIsForgottenUnlessItHoldsUnsentChanges)
{
    SyncingSite site;
    const ScratchFolder aliceFolder, bobFolder;
    Uploaded kept = upload(site, site.alice, aliceFolder, titled("Gardé", SampleScenarios::lesson()));
    const QUuid dropped = kept.workspace->addLocal(titled("Oublié", SampleScenarios::lesson())).id;
    resultOf(kept.workspace->synchronize(dropped));
    const qint64 droppedDesign = *kept.workspace->record(dropped)->remoteID;
    for (const qint64 design : {kept.design, droppedDesign})
        site.share(design, site.alice, "bob", SiteShareRole::Editor);

    auto bob = site.workspace(site.bob, bobFolder);
    resultOf(bob->refresh());
    const SiteSyncRecord edited = resultOf(bob->downloadToMac(kept.design));
    const SiteSyncRecord clean = resultOf(bob->downloadToMac(droppedDesign));
    // Asking for the working file also writes it, so its absence further down means that it was
    // removed.
    const QString cleanFile = bob->workingFile(clean.id);
    // This unsent edit is the only thing that sets the two downloaded records apart when their
    // designs disappear.
    bob->stage({edited.id, site.accountKey(site.bob)}, titled("Modifié par Bob", edited.local), std::nullopt);
    QList<std::pair<SyncDocumentIdentity, QString>> removed;
    bob->onRemovedFromSite = [&](const SyncDocumentIdentity &identity, const QString &file) {
        removed.append({identity, file});
    };

    // Deleting a linked record deletes its design too, which is how both designs vanish for Bob.
    resultOf(kept.workspace->deleteRecord(kept.id));
    resultOf(kept.workspace->deleteRecord(dropped));
    EXPECT_TRUE(site.site.designs().isEmpty());
    EXPECT_TRUE(kept.workspace->records().isEmpty());

    resultOf(bob->refresh());
    EXPECT_TRUE(bob->remoteDesigns().isEmpty());
    ASSERT_EQ(bob->records().size(), 1);
    EXPECT_EQ(bob->records().first().id, edited.id);
    EXPECT_EQ(bob->records().first().status(), SiteSyncStatus::DeletedOnSite);
    const std::pair<SyncDocumentIdentity, QString> forgotten{{clean.id, site.accountKey(site.bob)}, cleanFile};
    // The callback ran once, for the forgotten record only, and was given the file so that an open
    // document can be matched to it.
    EXPECT_EQ(removed, QList{forgotten});
    EXPECT_FALSE(QFileInfo::exists(cleanFile));
    // A record kept for its edits has no design left to sync with, so asking for it is an error.
    EXPECT_EQ(failureOf(bob->synchronize(edited.id)), SiteSyncError(SiteSyncError::Missing).message());

    // A sync that finds the design gone follows the same rule.
    Uploaded other = upload(site, site.alice, aliceFolder, titled("Autre", SampleScenarios::lesson()));
    site.share(other.design, site.alice, "bob", SiteShareRole::Editor);
    resultOf(bob->refresh());
    const SiteSyncRecord unchanged = resultOf(bob->downloadToMac(other.design));
    resultOf(other.workspace->deleteRecord(other.id));
    // With nothing unsent, finding the design gone is a normal end of the sync: the record is
    // dropped and the callback runs a second time.
    resultOf(bob->synchronize(unchanged.id));
    EXPECT_FALSE(bob->record(unchanged.id));
    EXPECT_EQ(removed.size(), 2);

    // The copy is a new record with the same content. The one marked as deleted stays beside it
    // until it is removed explicitly.
    const SiteSyncRecord copy = bob->copyDeleted(edited.id);
    EXPECT_EQ(copy.local, bob->record(edited.id)->local);
    EXPECT_EQ(bob->records().size(), 2);
    resultOf(bob->deleteRecord(edited.id));
    EXPECT_EQ(bob->records(), QList{copy});
}

TEST(SiteSyncWorkspace, ARecordLinkedAfterTheListWasAskedForIsLeftAlone)
{
    SyncingSite site;
    const ScratchFolder aliceFolder, bobFolder;
    Uploaded alice = upload(site, site.alice, aliceFolder, SampleScenarios::lesson());
    site.share(alice.design, site.alice, "bob", SiteShareRole::Editor);
    auto bob = site.workspace(site.bob, bobFolder);

    // The list is asked for first, and answered once Bob has downloaded the design and lost access to it.
    site.accesses[site.bob]->holdsNext = true;
    auto refreshing = bob->refresh();
    EXPECT_TRUE(bob->refreshing());
    // Only one request is held, so this download goes through while the list is still waiting.
    const SiteSyncRecord linked = resultOf(bob->downloadToMac(alice.design));
    resultOf(site.api(site.alice).removeCollaborator(alice.design, site.bob));
    site.accesses[site.bob]->release.wake();
    resultOf(std::move(refreshing));
    EXPECT_FALSE(bob->refreshing());
    // The late list no longer names the design. Judging the record by it would forget a copy that
    // was linked after the question was asked.
    EXPECT_EQ(bob->records(), QList{linked});

    // Judged by a later list: gone from it, with nothing unsent, it is forgotten; with an edit, it is kept.
    EXPECT_EQ(resultOf(bob->downloadToMac(alice.design)), linked); // No new download: it is still here.
    bob->stage({linked.id, site.accountKey(site.bob)}, titled("Par Bob", linked.local), std::nullopt);
    resultOf(bob->refresh());
    EXPECT_EQ(bob->record(linked.id)->status(), SiteSyncStatus::DeletedOnSite);
    site.share(alice.design, site.alice, "bob", SiteShareRole::Viewer);
    resultOf(bob->refresh());
    // When the design is shared again, the list alone takes back the deletion mark and brings in
    // the new role.
    EXPECT_FALSE(bob->record(linked.id)->remoteMissing);
    EXPECT_EQ(bob->record(linked.id)->readOnly, true);

    // Staging the downloaded text again leaves nothing unsent, so the next refresh may forget the
    // record instead of keeping it as deleted.
    bob->stage({linked.id, site.accountKey(site.bob)}, linked.local, std::nullopt);
    resultOf(site.api(site.alice).removeCollaborator(alice.design, site.bob));
    resultOf(bob->refresh());
    EXPECT_TRUE(bob->records().isEmpty());
}

TEST(SiteSyncWorkspace, DeletionAndLeavingFollowTheSite)
{
    SyncingSite site;
    const ScratchFolder aliceFolder, bobFolder;
    Uploaded alice = upload(site, site.alice, aliceFolder, SampleScenarios::lesson());
    site.share(alice.design, site.alice, "bob", SiteShareRole::Editor);
    auto bob = site.workspace(site.bob, bobFolder);
    resultOf(bob->refresh());
    const SiteSyncRecord bobs = resultOf(bob->downloadToMac(alice.design));
    // Bob's save makes revision 2, while Alice's record still stands at revision 1.
    bob->stage({bobs.id, site.accountKey(site.bob)}, titled("Par Bob", bobs.local), std::nullopt);
    resultOf(bob->synchronize(bobs.id));

    // Alice's copy is behind the site: deleting it would lose Bob's revision.
    EXPECT_EQ(failureOf(alice.workspace->deleteRecord(alice.id)),
              SiteSyncError(SiteSyncError::ChangedBeforeDeletion).message());
    // The refused deletion must release the record, as a failed sync does.
    EXPECT_TRUE(alice.workspace->syncing().isEmpty());
    EXPECT_EQ(alice.workspace->records().size(), 1);

    const int removals = site.requestsTo("collaborator-remove.php");
    // User id 0 is turned down before any request is sent, which the unchanged count confirms.
    EXPECT_EQ(failureOf(bob->leave(alice.design, 0)), SiteSyncError(SiteSyncError::Unauthorized).message());
    EXPECT_EQ(site.requestsTo("collaborator-remove.php"), removals);
    EXPECT_EQ(bob->records().size(), 1);

    QList<SyncDocumentIdentity> removed;
    bob->onRemovedFromSite = [&](const SyncDocumentIdentity &identity, const QString &) { removed.append(identity); };
    // Leaving drops the record, the listed design and the stored copy, and reports the removal
    // just as a refresh would.
    resultOf(bob->leave(alice.design, site.bob));
    EXPECT_TRUE(bob->records().isEmpty());
    EXPECT_TRUE(bob->remoteDesigns().isEmpty());
    const SyncDocumentIdentity left{bobs.id, site.accountKey(site.bob)};
    EXPECT_EQ(removed, QList{left});
    EXPECT_TRUE(site.workspace(site.bob, bobFolder)->records().isEmpty());
    EXPECT_EQ(site.site.designs().first().collaborators.size(), 0);
}

TEST(SiteSyncWorkspace, AnAutomaticSyncAskedForDuringAnotherRunsOnceMoreAfterIt)
{
    SyncingSite site;
    const ScratchFolder folder;
    Uploaded alice = upload(site, site.alice, folder, SampleScenarios::lesson());
    const SyncDocumentIdentity identity{alice.id, site.accountKey(site.alice)};
    alice.workspace->stage(identity, titled("Première", SampleScenarios::lesson()), std::nullopt);

    // The teacher edits again while the first edit is being saved.
    std::optional<QCoro::Task<>> queued;
    site.site.fate = [&](const LoopbackServer::Request &request) {
        // Without the second condition, the save of "Seconde" would stage and queue again.
        if (request.target.contains("design-save") && !queued) {
            alice.workspace->stage(identity, titled("Seconde", SampleScenarios::lesson()), std::nullopt);
            queued = alice.workspace->synchronizeAutomatically(alice.id);
            // The call returns at once: it only leaves a note for the sync in progress and does
            // not wait for it.
            EXPECT_TRUE(queued->isReady());
        }
        return StandInSite::Fate::Answered;
    };
    auto running = alice.workspace->synchronizeAutomatically(alice.id);
    EXPECT_TRUE(alice.workspace->syncing().contains(alice.id));
    // A sync asked for explicitly is refused while another runs, whereas an automatic one is
    // remembered.
    EXPECT_EQ(failureOf(alice.workspace->synchronize(alice.id)), SiteSyncError(SiteSyncError::Busy).message());
    resultOf(std::move(running));
    // One save carries "Première"; the extra run after it carries "Seconde".
    EXPECT_EQ(site.requestsTo("design-save.php"), 2);

    EXPECT_EQ(Scenario{site.site.designs().first().document}.name(), "Seconde");
    EXPECT_EQ(alice.workspace->record(alice.id)->status(), SiteSyncStatus::Synchronized);
    EXPECT_TRUE(alice.workspace->syncing().isEmpty());

    // A refresh whose task is cancelled changes nothing.
    std::stop_source stop;
    auto refreshing = alice.workspace->refresh(stop.get_token());
    EXPECT_TRUE(alice.workspace->refreshing());
    stop.request_stop();
    EXPECT_EQ(failureOf(std::move(refreshing)), "cancelled");
    EXPECT_FALSE(alice.workspace->refreshing());
    // No other refresh has run in this workspace, so the empty list shows that the cancelled one
    // stored nothing.
    EXPECT_TRUE(alice.workspace->remoteDesigns().isEmpty());
}

TEST(SiteSyncWorkspace, StagingChecksItsRecordAndPublishesOnlyWhatWasWritten)
{
    SyncingSite site;
    const ScratchFolder folder;
    auto workspace = site.workspace(site.alice, folder);
    const Scenario lesson = SampleScenarios::lesson();
    const SyncDocumentIdentity identity = workspace->addLocal(lesson);
    int published = 0;
    // Connected after addLocal, so the count starts with the calls to stage.
    QObject::connect(workspace.get(), &SiteSyncWorkspace::recordsChanged, [&] { ++published; });

    EXPECT_EQ(errorOf([&] {
                  workspace->stage({identity.id, "autre"}, lesson, std::nullopt);
              }),
              SiteSyncError(SiteSyncError::WrongAccount).message());
    EXPECT_EQ(errorOf([&] {
                  workspace->stage({QUuid::createUuid(), identity.accountKey}, lesson, std::nullopt);
              }),
              SiteSyncError(SiteSyncError::Missing).message());
    // The caller expects "A" but the record holds the plain lesson, so someone else's change would
    // be overwritten.
    EXPECT_EQ(errorOf([&] { workspace->stage(identity, titled("B", lesson), titled("A", lesson)); }),
              SiteSyncError(SiteSyncError::LocalChanged).message());

    workspace->stage(identity, titled("B", lesson), lesson);
    EXPECT_EQ(workspace->record(identity.id)->local.name(), "B");
    EXPECT_EQ(workspace->record(identity.id)->fileDigest, SiteSyncRecord::digest(titled("B", lesson)));
    // The three refused calls announced nothing; the one accepted edit announced itself once.
    EXPECT_EQ(published, 1);

    {
        // Cutting the last two parts of the path, Documents and the file name, leaves the account
        // folder, whose Records cannot be written while this object lives.
        const UnwritableFolder records(workspace->workingFileURL(identity.id).section('/', 0, -3) + "/Records");
        EXPECT_NE(errorOf([&] { workspace->stage(identity, titled("C", lesson), std::nullopt); }), "");
        EXPECT_NE(errorOf([&] { return workspace->addLocal(lesson); }), "");
    }
    // A failed write leaves the records in memory as they were, with no signal sent, so memory and
    // disk still agree.
    EXPECT_EQ(workspace->record(identity.id)->local.name(), "B");
    EXPECT_EQ(workspace->records().size(), 1);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(site.workspace(site.alice, folder)->records(), workspace->records());

    const QString file = workspace->workingFile(identity.id);
    EXPECT_EQ(file, folder.path("SiteSync") + '/' + identity.accountKey + "/Documents/"
                        + identity.id.toString(QUuid::WithoutBraces).toUpper() + ".json");
    Scenario read = Scenario::decode(Files::read(file), Validation::Lenient);
    // Extracting also takes the identity out of the scenario, so it has to come before the
    // comparison with the bare one.
    EXPECT_EQ(ScenarioDocument::extractIdentity(read), identity);
    EXPECT_EQ(read, titled("B", lesson));
}
