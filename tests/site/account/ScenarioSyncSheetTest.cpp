/*
 * Runs the sync sheet over an open document and checks where a sync, a conflict or a deletion on
 * the site leaves the three copies of a scenario: the one in `document`, the one in the
 * workspace's record and the one on the site. The sheet alone moves content between the first two
 * here, so a test that wants an edit in both makes it twice, through `stage` and through `update`.
 * `saveElsewhere()` moves the site ahead, and `opened` with `refusesToOpen` stands for the part of
 * the application that opens a copy in a window.
 */
#include "site/account/views/ScenarioSyncSheet.h"

#include "core/Preferences.h"
#include "document/OpenDocument.h"
#include "site/account/SiteAccountModel.h"
#include "site/sync/SiteSyncError.h"
#include "support/Awaiting.h"
#include "support/DocumentTesting.h"
#include "support/Drive.h"
#include "support/MemorySecretStore.h"
#include "support/SampleScenarios.h"
#include "support/ScratchFolder.h"
#include "support/StandInSite.h"
#include "support/Testing.h"
#include "ui/Platform.h"
#include "ui/StudioButton.h"

namespace {

/// The sheet over a window whose document no observer keeps in step with its record, so that the sheet's own
/// rules show: claire is signed in on the stand-in site, and her lesson is on it.
class ScenarioSyncing : public testing::Test
{
protected:
    ScenarioSyncing()
    {
        server.beTrusted();
        site.addUser("claire", "claire@college.example");
        auto auth = std::make_unique<SiteAccountAuth>(
            SiteOAuthClient(
                SiteOAuthConfiguration{site.issuer(), site.options().accessPrefix, site.options().refreshPrefix}),
            preferences, SiteAccountAuth::keyring(keyring),
            SiteAccountAuth::browser(site.browser("claire"), QDateTime::currentDateTimeUtc));
        model.emplace(std::move(auth), preferences, folder.path("SiteSync"));
        resultOf(model->load());
        resultOf(std::move(*model->connect()));
        workspace = model->workspace();
        identity = workspace->addLocal(SampleScenarios::lesson());
        resultOf(workspace->synchronize(identity.id));
        // The document starts as an exact copy of the synchronized record, so any difference met
        // later is one that the test made.
        document.emplace(ScenarioDocument{
            .scenario = workspace->record(identity.id)->local, .enteredEditor = true, .syncIdentity = identity});
        window.resize(900, 700);
        Drive::activate(&window);
    }

    void open()
    {
        const ScenarioSyncSheet::Actions actions{.openAccountWindow = {},
                                                 .openRecord = [this](const QUuid &id, SiteSyncWorkspace &) {
                                                     // Throws before the id is noted, so `opened` lists
                                                     // just the records whose opening succeeded.
                                                     if (refusesToOpen)
                                                         throw UserError("Le fichier n’a pas pu être ouvert.");
                                                     opened.append(id);
                                                 }};
        (new ScenarioSyncSheet(document->content(), *workspace, *model, actions, &window))->open();
        sheet = Drive::window<ScenarioSyncSheet>();
    }

    [[nodiscard]] bool shows(const QString &text) const { return Drive::labels(sheet).contains(text); }

    [[nodiscard]] bool offers(const QString &title) const
    {
        return std::ranges::any_of(sheet->findChildren<StudioButton *>(), [&](const StudioButton *button) {
            return button->isVisible() && button->text() == title;
        });
    }

    void synchronize()
    {
        Drive::click(sheet, "Synchroniser");
        // The end of a sync is read off the close button, through `sheet`. Where success closes
        // the sheet, the tests wait for `sheet` to become null instead.
        Drive::await("the sync", [this] { return Drive::find<StudioButton>(sheet, "Fermer")->isEnabled(); });
    }

    [[nodiscard]] qsizetype requests() const { return server.requests().size(); }

    /// Another computer of claire's saves a new revision.
    void saveElsewhere(const QString &name)
    {
        // A second workspace for the same account has records of its own, so the one under test
        // learns of the new revision only from its next exchange with the site.
        SiteSyncWorkspace other(workspace->account(), workspace->service(), std::nullopt);
        const SiteSyncRecord copy = resultOf(other.downloadToMac(*workspace->record(identity.id)->remoteID));
        other.stage({copy.id, workspace->account().key}, titled(name, copy.local), std::nullopt);
        resultOf(other.synchronize(copy.id));
    }

    LoopbackServer server;
    StandInSite site{server};
    ScratchFolder folder;
    MemorySecretStore keyring;
    Preferences preferences{folder.path("settings.conf")};
    std::optional<SiteAccountModel> model;
    SiteSyncWorkspace *workspace = nullptr;
    SyncDocumentIdentity identity;
    std::optional<OpenDocument> document;
    QWidget window;
    QPointer<ScenarioSyncSheet> sheet;
    QList<QUuid> opened;
    bool refusesToOpen = false;
};

}

TEST_F(ScenarioSyncing, ANewerSiteVersionReachesTheDocumentButAnEditMadeMeanwhileWins)
{
    saveElsewhere("Revu ailleurs");
    open();
    EXPECT_TRUE(shows("Synchronisé"));
    synchronize();
    EXPECT_EQ(document->scenario().get().name(), "Revu ailleurs");
    EXPECT_EQ(document->scenario().get(), workspace->record(identity.id)->local);

    saveElsewhere("Revu encore");
    const Scenario edited = titled("Revu ici", document->scenario().get());
    // Edits the document while the sync is asking for the design, after the sheet has started from
    // the unedited content. The request itself is answered as usual.
    site.fate = [&](const LoopbackServer::Request &request) {
        if (request.target.contains("design.php"))
            document->scenario().set(edited);
        return StandInSite::Fate::Answered;
    };
    synchronize();
    // The record moves on to "Revu encore" while the document keeps "Revu ici": the site's version
    // does not replace content that has changed since the sync began.
    EXPECT_EQ(workspace->record(identity.id)->local.name(), "Revu encore");
    EXPECT_EQ(document->scenario().get(), edited);
    EXPECT_TRUE(shows("Synchronisé"));
}

TEST_F(ScenarioSyncing, ARecordThatAnotherWindowChangedIsNotSent)
{
    // Puts the change into the record alone. The document still holds the lesson, so sending the
    // record would publish something that this window does not show.
    workspace->stage(identity, titled("Depuis une autre fenêtre", SampleScenarios::lesson()), std::nullopt);
    open();
    EXPECT_TRUE(shows("Modifications en attente"));
    const qint64 revision = site.designs().first().revision;
    // The setup has already made requests, so only the difference counts.
    const qsizetype before = requests();
    synchronize();
    EXPECT_TRUE(shows(SiteSyncError(SiteSyncError::LocalChanged).message()));
    // The mismatch is found before anything is sent, not by a refusal from the site.
    EXPECT_EQ(requests(), before);
    EXPECT_EQ(site.designs().first().revision, revision);
    EXPECT_EQ(document->scenario().get(), SampleScenarios::lesson());

    // The message stays until the next sync starts.
    workspace->stage(identity, document->scenario().get(), std::nullopt);
    EXPECT_TRUE(shows(SiteSyncError(SiteSyncError::LocalChanged).message()));
    Drive::click(sheet, "Synchroniser");
    // Checked right after the click, without a wait: the message goes when the sync starts, not
    // when it ends.
    EXPECT_FALSE(shows(SiteSyncError(SiteSyncError::LocalChanged).message()));
}

TEST_F(ScenarioSyncing, AScenarioDeletedOnTheSiteIsKeptAsACopyThatOpensInItsOwnWindow)
{
    workspace->stage(identity, titled("Mes changements", SampleScenarios::lesson()), std::nullopt);
    document->content().update(
        [](ScenarioDocument &whole) { whole.scenario = titled("Mes changements", whole.scenario); });
    resultOf(workspace->refresh());
    // The deletion takes a summary, dereferenced here, so the list is refreshed before it; the
    // refresh after it reads a site that no longer has the design.
    resultOf(workspace->deleteRemote(*workspace->summary(workspace->record(identity.id)->remoteID)));
    resultOf(workspace->refresh());
    ASSERT_TRUE(workspace->record(identity.id)->remoteMissing);

    open();
    EXPECT_TRUE(shows(Platform::wording("Supprimé sur le site")));
    EXPECT_TRUE(shows("Votre travail reste sur cet ordinateur. Vous pouvez en faire une nouvelle copie indépendante."));
    EXPECT_FALSE(offers("Synchroniser"));

    refusesToOpen = true;
    Drive::click(sheet, "Conserver une copie");
    EXPECT_TRUE(shows("Le fichier n’a pas pu être ouvert."));
    EXPECT_TRUE(sheet);
    // The copy is made before it is opened, so a failed opening leaves it behind: two records now,
    // and three after the second try, which makes a new copy.
    ASSERT_EQ(workspace->records().size(), 2);

    refusesToOpen = false;
    Drive::click(sheet, "Conserver une copie");
    Drive::await("the sheet to close", [this] { return !sheet; });
    ASSERT_EQ(workspace->records().size(), 3);
    const SiteSyncRecord copy = workspace->records().last();
    EXPECT_EQ(opened, QList{copy.id});
    EXPECT_EQ(copy.local.name(), "Mes changements");
    EXPECT_FALSE(copy.remoteID);
    // The window stays with the record deleted on the site.
    EXPECT_EQ(document->content().get().syncIdentity, identity);
}

TEST_F(ScenarioSyncing, ASyncEndingInAConflictTurnsTheSheetIntoItsReviewAndKeepingBothOpensTheCopy)
{
    // A merge that would be no valid scenario is left for the teacher to review.
    const Scenario mine = SampleScenarios::withActivityValue(SampleScenarios::lesson(), "a5", "duration", -5);
    workspace->stage(identity, mine, std::nullopt);
    document->content().update([&](ScenarioDocument &whole) { whole.scenario = mine; });
    // The other computer changes the name and this one a duration, so the two edits do not clash;
    // it is the value of -5 that keeps them from being merged.
    saveElsewhere("Revu ailleurs");
    open();
    synchronize();
    EXPECT_TRUE(shows("Conflit à examiner"));
    EXPECT_EQ(document->scenario().get(), mine);
    EXPECT_FALSE(offers("Synchroniser"));

    // A successful opening would close the sheet, as in the next test; the failure keeps it there
    // to show its state after the conflict is resolved.
    refusesToOpen = true;
    Drive::click(sheet, "Conserver les deux versions");
    Drive::await("the failure", [this] { return shows("Le fichier n’a pas pu être ouvert."); });
    const SiteSyncRecord copy = workspace->records().last();
    EXPECT_EQ(copy.local.name(), mine.name() + " — copie Mac");
    // Keeping both gives the teacher's version to the copy, and the site's to the document and its
    // record.
    EXPECT_EQ(document->scenario().get().name(), "Revu ailleurs");
    EXPECT_EQ(document->scenario().get(), workspace->record(identity.id)->local);
    EXPECT_TRUE(shows("Synchronisé"));
}

TEST_F(ScenarioSyncing, ARecordBothInConflictAndDeletedOnTheSiteIsReviewed)
{
    const Scenario mine = SampleScenarios::withActivityValue(SampleScenarios::lesson(), "a5", "duration", -5);
    workspace->stage(identity, mine, std::nullopt);
    document->content().update([&](ScenarioDocument &whole) { whole.scenario = mine; });
    saveElsewhere("Revu ailleurs");
    (void)failureOf(workspace->synchronize(identity.id));
    ASSERT_TRUE(workspace->record(identity.id)->remoteConflict);
    resultOf(workspace->refresh());
    resultOf(workspace->deleteRemote(*workspace->summary(workspace->record(identity.id)->remoteID)));
    resultOf(workspace->refresh());
    ASSERT_TRUE(workspace->record(identity.id)->remoteMissing);

    open();
    EXPECT_TRUE(shows("Supprimé sur le site"));
    // The conflict takes precedence: the deletion is announced, but the choice offered is that of
    // the review.
    EXPECT_FALSE(offers("Conserver une copie"));
    EXPECT_FALSE(offers("Synchroniser"));
    Drive::click(sheet, "Conserver les deux versions");
    Drive::await("the sheet to close", [this] { return !sheet; });
    EXPECT_EQ(opened, QList{workspace->records().last().id});
}
