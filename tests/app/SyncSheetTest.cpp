#include "app/SiteAppTest.h"
#include "board/BoardDriver.h"
#include "site/account/SiteAccountModel.h"
#include "site/account/views/ScenarioSyncSheet.h"
#include "site/sync/SiteSyncError.h"
#include "site/sync/SiteSyncWorkspace.h"
#include "support/Awaiting.h"
#include "ui/IconButton.h"
#include "ui/Spinner.h"
#include "ui/StudioButton.h"

namespace {

/// The sync sheet of an editor window, opened by the account button of its toolbar.
struct SyncSheetTest : SiteAppTest
{
    // Found by its tooltip because its accessible name changes with the state of the sync, from
    // "Synchroniser" to "Synchronisé" or "Conflit à examiner".
    static IconButton *accountButton(QWidget *view)
    {
        for (auto *button : view->findChildren<IconButton *>()) {
            if (button->toolTip() == "Compte et synchronisation du scénario")
                return button;
        }
        // GoogleTest reports the exception as a failure of the test, so callers can use the result
        // without testing for null.
        throw std::runtime_error("The window has no account button");
    }

    static ScenarioSyncSheet *openSheet(QWidget *view)
    {
        Drive::click(accountButton(view));
        return Drive::window<ScenarioSyncSheet>();
    }

    // Compares whole labels, not parts of them: "Synchronisé" does not match a longer sentence
    // that contains the word.
    static bool shows(QWidget *sheet, const QString &text) { return Drive::labels(sheet).contains(text); }

    // Only the beginning is compared, as the rest of the label varies with the time of the sync.
    static bool showsLastSync(QWidget *sheet)
    {
        return std::ranges::any_of(Drive::labels(sheet),
                                   [](const QString &text) { return text.startsWith("Dernière synchronisation : "); });
    }

    /// A scenario uploaded from this computer, and its window.
    EditorView *openUploaded(SiteSyncWorkspace &workspace, const QString &title)
    {
        // The order matters: the record is uploaded first, and the file is then written from the
        // record's own content and identity. Document and record therefore agree, and the window
        // opens with nothing waiting to be sent.
        identity = workspace.addLocal(titled(title));
        resultOf(workspace.synchronize(identity.id));
        path = folder.write(title + ".json", fileOf(workspace.record(identity.id)->local, identity));
        app->documents().open(path);
        return editor();
    }

    /// The site's API as another user of it.
    SiteSyncAPI apiOf(qint64 userID)
    {
        // Signs the user in on the site directly, without touching the application's account, so a
        // test can act as somebody else while the application stays signed in.
        const QString token = site.signIn(userID).access;
        // The same token is given at every request, and the last callback does nothing. The token
        // is captured by value because the callbacks outlive this call.
        return SiteSyncAPI{site.apiBase(),
                           {},
                           [token]() -> QCoro::Task<QString> { co_return QString(token); },
                           [](QString) -> QCoro::Task<> { co_return; }};
    }

    // The record that the test's document is linked to, set by openUploaded or by the test itself.
    SyncDocumentIdentity identity;
    QString path;
};

}

TEST_F(SyncSheetTest, AScenarioWithoutARecordIsLinkedAndUploadedWhileTheSheetWaits)
{
    SiteSyncWorkspace &workspace = launchSignedIn();
    path = folder.write("Les volcans.json", fileOf(titled("Les volcans")));
    app->documents().open(path);
    EditorView *view = editor();
    EXPECT_EQ(accountButton(view)->accessibleName(), "Synchroniser");

    ScenarioSyncSheet *sheet = openSheet(view);
    // The sheet names the account, the scenario and the host it will be sent to, which is the
    // loopback address because the site runs on this computer.
    for (const char *text : {"Synchroniser le scénario", "claire", "Les volcans",
                             "Ce scénario sera enregistré dans votre compte sur 127.0.0.1."})
        EXPECT_TRUE(shows(sheet, text)) << text;
    EXPECT_FALSE(shows(sheet, "Reconnectez votre compte pour synchroniser."));
    EXPECT_FALSE(showsLastSync(sheet));

    // While the upload runs, nothing in the sheet responds, not even Escape.
    bool checked = false;
    // The site answers only once this hook has returned, so the checks inside it see the sheet in
    // the middle of the upload.
    site.fate = [&](const LoopbackServer::Request &request) {
        if (request.target.contains("design-create") && !checked) {
            // Set before the checks, so that they run once even if another such request arrives,
            // and so that the test can prove afterwards that they ran at all.
            checked = true;
            EXPECT_TRUE(sheet->findChild<Spinner *>()->isVisible());
            auto *close = Drive::find<StudioButton>(sheet, "Fermer");
            EXPECT_FALSE(close->isEnabled());
            Drive::click(close);
            Drive::press(Qt::Key_Escape);
            EXPECT_TRUE(sheet->isVisible());
        }
        return StandInSite::Fate::Answered;
    };
    Drive::click(sheet, "Synchroniser");
    // Both conditions are needed: the label tells that the record is synchronised, the enabled
    // button that the sheet has been released.
    Drive::await("the upload", [&] {
        return shows(sheet, "Synchronisé") && Drive::find<StudioButton>(sheet, "Fermer")->isEnabled();
    });
    // Without this the test would also pass if no request had reached the hook and nothing had
    // been checked.
    EXPECT_TRUE(checked);
    ASSERT_EQ(site.designs().size(), 1);
    EXPECT_EQ(site.designs().first().title, "Les volcans");
    EXPECT_TRUE(showsLastSync(sheet));
    EXPECT_FALSE(sheet->findChild<Spinner *>()->isVisible());

    // The document is linked to the new record, the last of the account's, and its file says so.
    const std::optional<SyncDocumentIdentity> linked = view->document().content().get().syncIdentity;
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->id, workspace.records().last().id);
    EXPECT_EQ(linked->accountKey, workspace.account().key);
    EXPECT_EQ(accountButton(view)->accessibleName(), "Synchronisé");
    // The link reaches the file some time after it reaches the document, so the file is read
    // afresh until both agree.
    Drive::await("the saved link", [&] {
        Scenario saved = savedAt(path);
        return ScenarioDocument::extractIdentity(saved) == linked;
    });

    Drive::press(Qt::Key_Escape);
    Drive::await("the sheet to close", [] { return !Drive::visibleWindow<ScenarioSyncSheet>(); });
}

TEST_F(SyncSheetTest, AnotherAccountsDocumentIsToldAndOneWhoseRecordIsGoneIsLinkedAnew)
{
    SiteSyncWorkspace &workspace = launchSignedIn();
    // This identity carries another account's key, so the button leads to a message and no sheet
    // opens.
    app->documents().open(folder.write("Ailleurs.json", fileOf(titled("Ailleurs"), someIdentity)));
    Drive::click(accountButton(editor()));
    EXPECT_EQ(answer("Fermer"), "Trevalune\n" + SiteSyncError(SiteSyncError::WrongAccount).message());
    EXPECT_FALSE(Drive::visibleWindow<ScenarioSyncSheet>());

    // A record that this account no longer holds counts as none.
    const SyncDocumentIdentity gone{QUuid::createUuid(), workspace.account().key};
    // The key is this account's but the id is new, so no record answers to it. The empty title is
    // there to make the sheet fall back on "Sans titre".
    app->documents().open(folder.write("Oublié.json", fileOf(titled(""), gone)));
    EditorView *view = editor();
    ScenarioSyncSheet *sheet = openSheet(view);
    EXPECT_TRUE(shows(sheet, "Sans titre"));
    EXPECT_TRUE(shows(sheet, "Ce scénario sera enregistré dans votre compte sur 127.0.0.1."));
    // Return is the sheet's default action.
    Drive::press(Qt::Key_Return);
    Drive::await("the upload", [&] { return shows(sheet, "Synchronisé"); });
    const std::optional<SyncDocumentIdentity> linked = view->document().content().get().syncIdentity;
    ASSERT_TRUE(linked);
    // The document must receive the identity of the newly made record; keeping the old id would
    // leave it tied to a record that does not exist.
    EXPECT_NE(linked->id, gone.id);
    EXPECT_EQ(linked->id, workspace.records().last().id);
    EXPECT_EQ(site.designs().size(), 1);
}

TEST_F(SyncSheetTest, SignedOutTheSheetPointsToTheAccountWindow)
{
    EditorView *view = openUploaded(launchSignedIn(), "Les volcans");
    resultOf(std::move(*app->account().disconnect()));
    // The rest relies on this pair of conditions: the network is closed, yet the workspace and its
    // records remain, which is how the sheet can still show the state and the last sync.
    ASSERT_FALSE(app->account().networkAvailable());
    ASSERT_TRUE(app->account().workspace());

    EXPECT_EQ(accountButton(view)->accessibleName(), "Synchronisé");
    ScenarioSyncSheet *sheet = openSheet(view);
    EXPECT_TRUE(shows(sheet, "Synchronisé"));
    EXPECT_TRUE(showsLastSync(sheet));
    EXPECT_TRUE(shows(sheet, "Reconnectez votre compte pour synchroniser."));
    EXPECT_FALSE(Drive::find<StudioButton>(sheet, "Synchroniser")->isEnabled());

    Drive::click(sheet, "Mon compte");
    Drive::await("the account window", [] {
        const QWidget *window = QApplication::activeWindow();
        return window && window->windowTitle() == "Mon compte et mes scénarios";
    });
    EXPECT_FALSE(Drive::visibleWindow<ScenarioSyncSheet>());
}

TEST_F(SyncSheetTest, AnAutomaticSyncOfTheRecordHoldsTheButtonUntilItEnds)
{
    SiteSyncWorkspace &workspace = launchSignedIn();
    EditorView *view = openUploaded(workspace, "Les volcans");
    // The edit leaves the record with changes to send. The test never clicks "Synchroniser": the
    // sync that follows starts by itself.
    retitle("Les volcans d’Auvergne");
    ScenarioSyncSheet *sheet = openSheet(view);
    auto *synchronize = Drive::find<StudioButton>(sheet, "Synchroniser");
    EXPECT_TRUE(synchronize->isEnabled());
    EXPECT_TRUE(shows(sheet, "Modifications en attente"));

    bool held = false;
    site.fate = [&](const LoopbackServer::Request &request) {
        // The record is already on the site, so its new content goes out as a save and not as a
        // creation.
        if (request.target.contains("design-save")) {
            held = true;
            EXPECT_FALSE(synchronize->isEnabled());
        }
        return StandInSite::Fate::Answered;
    };
    // The flag ties the label to the save that was observed. The button is awaited separately, as
    // it may come back a little later than the label.
    Drive::await("the automatic sync", [&] { return held && shows(sheet, "Synchronisé"); });
    Drive::await("the button", [&] { return synchronize->isEnabled(); });
    EXPECT_EQ(site.designs().first().title, "Les volcans d’Auvergne");
}

TEST_F(SyncSheetTest, AnEditMadeDuringTheSyncSurvivesIt)
{
    SiteSyncWorkspace &workspace = launchSignedIn();
    EditorView *view = openUploaded(workspace, "Les volcans");
    ScenarioSyncSheet *sheet = openSheet(view);

    // Another view of the window writes while the site is asked.
    const Scenario edited = titled("Les volcans, revu pendant", view->document().scenario().get());
    // The comparison makes the write happen once: at later requests the document already holds the
    // edit and is left alone.
    site.fate = [&](const LoopbackServer::Request &request) {
        if (request.target.contains("design.php") && view->document().scenario().get() != edited)
            view->document().scenario().set(edited);
        return StandInSite::Fate::Answered;
    };
    Drive::click(sheet, "Synchroniser");
    // "Fermer" is disabled while a sync runs, so its return marks the end, whatever state the late
    // edit leaves the record in.
    Drive::await("the sync", [&] { return Drive::find<StudioButton>(sheet, "Fermer")->isEnabled(); });
    // The edit must survive in both places, since a sync that wrote back the content it had sent
    // would undo it in the document or in the record.
    EXPECT_EQ(view->document().scenario().get(), edited);
    EXPECT_EQ(workspace.record(identity.id)->local, edited);
}

TEST_F(SyncSheetTest, ASyncEndingInAConflictIsReviewedAndKeepingBothOpensTheTeachersVersionBeside)
{
    // Hugo edits claire's scenario, and she makes him a viewer before his edits reach the site.
    const qint64 claire = site.users().first().id;
    const qint64 hugo = site.addUser("hugo", "hugo@college.example");
    browser = site.browser("hugo");
    // The browser was set to the second user beforehand, so it is that user and not the scenario's
    // owner who is signed in to the application.
    SiteSyncWorkspace &workspace = launchSignedIn();
    const SiteSyncAPI owner = apiOf(claire);
    // The owner works in a second workspace on the same site, outside the application, so her
    // changes reach the application only through the site.
    SiteSyncWorkspace claires({SiteSyncAPI::accountKey(site.issuer(), claire), "claire"}, owner, std::nullopt);
    const SyncDocumentIdentity original = claires.addLocal(titled("Les volcans"));
    resultOf(claires.synchronize(original.id));
    // The remote id exists only after the upload above; the optional would be empty before it.
    const qint64 design = *claires.record(original.id)->remoteID;
    resultOf(owner.invite(design, "hugo", SiteShareRole::Editor));
    // The refresh comes between the invitation and the download, so that this workspace knows of
    // the shared design before it is asked to fetch it.
    resultOf(workspace.refresh());
    const SiteSyncRecord record = resultOf(workspace.downloadToMac(design));
    identity = {record.id, workspace.account().key};
    const Scenario mine = titled("Les volcans, selon Hugo", record.local);
    workspace.stage(identity, mine, std::nullopt);
    // The role changes after the edit has been staged and before it is sent. The site therefore
    // refuses the save, and the sync ends in a conflict instead of an upload.
    resultOf(owner.changeRole(design, hugo, SiteShareRole::Viewer));

    app->documents().open(folder.write("Les volcans.json", fileOf(mine, identity)));
    EditorView *view = editor();
    ScenarioSyncSheet *sheet = openSheet(view);
    Drive::click(sheet, "Synchroniser");
    Drive::await("the review", [&] { return shows(sheet, "Conflit à examiner"); });
    // Until the teacher chooses, nothing is overwritten: the document keeps the edits, and the
    // site keeps the owner's version.
    EXPECT_EQ(view->document().scenario().get(), mine);
    EXPECT_EQ(accountButton(view)->accessibleName(), "Conflit à examiner");
    EXPECT_EQ(Scenario{site.designs().value(design).document}.name(), "Les volcans");

    Drive::click(sheet, "Conserver les deux versions");
    Drive::await("the copy's window", [&] { return app->documents().documents().size() == 2; });
    EXPECT_FALSE(Drive::visibleWindow<ScenarioSyncSheet>());
    // The first window takes the site's version and keeps its identity; the teacher's version
    // moves to a second window with a record of its own and a suffix on its name.
    EXPECT_EQ(view->document().scenario().get().name(), "Les volcans");
    EXPECT_EQ(view->document().content().get().syncIdentity, identity);
    EditorView *second = editor();
    EXPECT_NE(second, view);
    EXPECT_EQ(second->document().scenario().get().name(), "Les volcans, selon Hugo — copie Mac");
    EXPECT_EQ(second->document().content().get().syncIdentity->id, workspace.records().last().id);
}

TEST_F(SyncSheetTest, AfterKeepingBothTheBoardShowsTheSitesVersionAndNothingOfTheOther)
{
    SiteSyncWorkspace &workspace = launchSignedIn();
    identity = workspace.addLocal(titled("Les volcans"));
    resultOf(workspace.synchronize(identity.id));
    const SiteSyncRecord uploaded = *workspace.record(identity.id);

    // Within a second, an activity is added here and a save on the site gives a new moment the same id.
    Scenario mine = uploaded.local;
    QList<Moment> moments = mine.moments();
    QList<Activity> activities = moments.first().activities();
    activities.append(Activity::blank());
    // The id is the same as that of the moment added on the site below, so one id stands for an
    // activity before the choice and for a moment after it.
    activities.last().fields.set("id", "x");
    moments.first().setActivities(activities);
    mine.setMoments(moments);
    Scenario theSites = uploaded.local;
    moments = theSites.moments();
    moments.append(Moment::blank("Moment du site"));
    moments.last().fields.set("id", "x");
    theSites.setMoments(moments);
    // Saving against the revision that the application also holds moves the site ahead of it. With
    // the local edit staged next, both sides have changed since the same upload, and the sync
    // finds a conflict.
    resultOf(apiOf(site.users().first().id).save(*uploaded.remoteID, *uploaded.revision, theSites));
    workspace.stage(identity, mine, std::nullopt);
    resultOf(workspace.synchronize(identity.id));
    ASSERT_TRUE(workspace.record(identity.id)->remoteConflict);

    app->documents().open(folder.write("Les volcans.json", fileOf(mine, identity)));
    EditorView *view = editor();
    const BoardDriver board(Drive::find<ScenarioBoard>(view));
    // The activity must be on the board first; otherwise the checks at the end could not tell that
    // it had been replaced.
    ASSERT_TRUE(board.item("x"));
    ScenarioSyncSheet *sheet = openSheet(view);
    Drive::click(sheet, "Conserver les deux versions");
    Drive::await("the copy's window", [&] { return app->documents().documents().size() == 2; });

    EXPECT_EQ(view->document().scenario().get().moments().last()["title"], "Moment du site");
    // The copy's window has come to the front, so the first window is made active again before its
    // board is examined.
    Drive::activate(view->window());
    board.rest();
    EXPECT_EQ(board.strays(), QStringList());
    // The cast succeeds only if the item has been rebuilt as a moment's block; an activity's item
    // kept under the same id would fail it.
    EXPECT_TRUE(dynamic_cast<MomentBlock *>(board.item("x")));
}

TEST_F(SyncSheetTest, AScenarioDeletedOnTheSiteIsKeptAsACopyInAWindowOfItsOwn)
{
    SiteSyncWorkspace &workspace = launchSignedIn();
    identity = workspace.addLocal(titled("Les volcans"));
    resultOf(workspace.synchronize(identity.id));
    const Scenario edited = titled("Les volcans, revu");
    workspace.stage(identity, edited, std::nullopt);
    resultOf(workspace.refresh());
    // The first refresh supplies the summary that the deletion needs, and the second lets the
    // workspace discover that the design is gone. The staged edit is never sent.
    resultOf(workspace.deleteRemote(*workspace.summary(workspace.record(identity.id)->remoteID)));
    resultOf(workspace.refresh());
    ASSERT_TRUE(workspace.record(identity.id)->remoteMissing);

    app->documents().open(folder.write("Les volcans.json", fileOf(edited, identity)));
    EditorView *view = editor();
    EXPECT_EQ(accountButton(view)->accessibleName(), "Supprimé sur le site");
    ScenarioSyncSheet *sheet = openSheet(view);
    EXPECT_TRUE(
        shows(sheet, "Votre travail reste sur cet ordinateur. Vous pouvez en faire une nouvelle copie indépendante."));
    Drive::click(sheet, "Conserver une copie");
    Drive::await("the copy's window", [&] { return app->documents().documents().size() == 2; });
    EXPECT_FALSE(Drive::visibleWindow<ScenarioSyncSheet>());
    EditorView *second = editor();
    EXPECT_NE(second, view);
    // The copy carries the unsent edit under a new record, while the first window keeps its old
    // link.
    EXPECT_EQ(second->document().scenario().get(), edited);
    EXPECT_EQ(second->document().content().get().syncIdentity->id, workspace.records().last().id);
    EXPECT_EQ(view->document().content().get().syncIdentity, identity);
    // Keeping a copy stays local here: it sends nothing back to the site in place of the deleted
    // design.
    EXPECT_TRUE(site.designs().isEmpty());
}
