#include "site/account/views/SiteLibraryView.h"

#include "document/DocumentController.h"
#include "document/ScenarioFolder.h"
#include "document/SiteDeletionCleanup.h"
#include "site/account/SiteAccountModel.h"
#include "site/account/views/ScenarioShareSheet.h"
#include "site/account/views/SiteAccountView.h"
#include "site/account/views/SiteLibraryRows.h"
#include "site/sync/SiteSyncError.h"
#include "site/sync/views/SiteConflictView.h"
#include "support/Awaiting.h"
#include "support/DocumentTesting.h"
#include "support/Drive.h"
#include "support/MemorySecretStore.h"
#include "support/StandInSite.h"
#include "ui/Alert.h"
#include "ui/IconButton.h"
#include "ui/Platform.h"
#include "ui/SearchField.h"
#include "ui/Spinner.h"
#include "ui/StudioField.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>

namespace {

/// The account window of a teacher on the stand-in site, over a real store, scenarios folder and documents.
class SiteLibrary : public testing::Test
{
protected:
    SiteLibrary()
    {
        server.beTrusted();
        claire = site.addUser("claire", "claire@college.example");
        hugo = site.addUser("hugo", "hugo@college.example");
        // The removal test later looks for the trashed copy under this directory of the home
        // folder.
        QDir().mkpath(QDir::homePath() + "/.local/share");
    }

    ~SiteLibrary() override
    {
        view.reset();
        model.reset();
    }

    void launch(const QString &teacher, const Browser::Opener &browser = {})
    {
        // The view is built over the model, and the model over the preferences, so they go in that
        // order before the preferences are replaced.
        view.reset();
        model.reset();
        preferences.emplace(folder.path("settings.conf"));
        preferences->setValue(ScenarioFolder::preferenceKey, scenarios.path());
        documents.emplace(*preferences);
        opener.emplace(*documents, *preferences);
        auto auth = std::make_unique<SiteAccountAuth>(
            SiteOAuthClient(
                SiteOAuthConfiguration{site.issuer(), site.options().accessPrefix, site.options().refreshPrefix}),
            *preferences, SiteAccountAuth::keyring(keyring),
            SiteAccountAuth::browser(browser ? browser : site.browser(teacher), QDateTime::currentDateTimeUtc));
        model.emplace(std::move(auth), *preferences, folder.path("SiteSync"));
        // The model and the view get the same clean-up, so a removal reported by either one treats
        // the open documents and folder copies alike.
        model->setRemovalHandler(libraryDocuments().cleanUp);
        resultOf(model->load());
        view = std::make_unique<SiteAccountView>(
            *model, [](const QUrl &) { return true; }, libraryDocuments());
        view->resize(780, 640);
        Drive::activate(view.get());
        // The window gives up the focus a quarter of a second after it shows, which would cut a search short.
        QElapsedTimer shown;
        shown.start();
        Drive::await("the window's first focus given up", [&] { return shown.elapsed() > 300; });
    }

    // Dereferences the opener, so it may be called once launch has created it. The clean-up looks
    // up the documents and preferences when it runs, not when it is made.
    SiteLibraryDocuments libraryDocuments()
    {
        return {
            .opener = *opener,
            .cleanUp =
                [this](const SyncDocumentIdentity &identity, const QString &file) {
                    SiteDeletionCleanup::apply(identity, file, *documents, *preferences);
                },
        };
    }

    /// Signs in, and waits for the library's first look at the site.
    void signIn(const QString &teacher)
    {
        // Relaunches the window, so pointers to rows or records taken before a second sign-in no
        // longer hold.
        launch(teacher);
        // The library may be refreshing the list of the account that the keyring remembers.
        Drive::await("the account at rest", [this] { return !model->busy(); });
        // connect() returns an optional task that is dereferenced unchecked here, hence the wait
        // for the account to be at rest first.
        resultOf(std::move(*model->connect()));
        // A failed assertion returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(model->networkAvailable());
        Drive::await("the site's list", [this] { return !workspace().refreshing(); });
    }

    void signOut()
    {
        Drive::await("the account at rest", [this] { return !model->busy(); });
        resultOf(std::move(*model->disconnect()));
    }

    [[nodiscard]] SiteSyncWorkspace &workspace() const { return *model->workspace(); }

    /// A scenario of the signed-in teacher, on this computer and on the site.
    SiteSyncRecord synced(const QString &title)
    {
        // Adds the record, waits for its upload, then reads it again, because the remote id and
        // revision are known after the synchronization and not from the identity.
        const SyncDocumentIdentity identity = workspace().addLocal(titled(title));
        resultOf(workspace().synchronize(identity.id));
        return *workspace().record(identity.id);
    }

    /// A design of the signed-in teacher on the site alone.
    qint64 onSiteOnly(const QString &title)
    {
        // Creates the design through the service rather than the workspace, so no local record is
        // made. The window lists it after the next refresh.
        return resultOf(workspace().service().create(QUuid::createUuid(), titled(title))).id;
    }

    /// A design of hugo's that claire may edit or view.
    qint64 sharedByHugo(const QString &title, SiteShareRole role = SiteShareRole::Editor)
    {
        // Leaves hugo signed in. A test can therefore add more of his designs straight away, and
        // must sign in as claire before looking at her list.
        signIn("hugo");
        const qint64 design = onSiteOnly(title);
        resultOf(workspace().service().invite(design, "claire", role).then([](const SiteCollaborator &) {}));
        return design;
    }

    // Waits for the refresh to finish, unlike a click on "Actualiser", which has to be followed by
    // a wait on what the window shows.
    void refreshList() { resultOf(workspace().refresh()); }

    // The row type tells the local row from the site's row, which can bear the same title.
    template <typename Row>
    [[nodiscard]] Row *row(const QString &title) const
    {
        return Drive::find<Row>(view.get(), title);
    }

    // Accepts a local or a site row. Tests pair it with a negated listsOnSite to prove that a
    // design moved to the local list: both conditions together can hold for a local row alone.
    [[nodiscard]] bool lists(const QString &title) const
    {
        const QList<QWidget *> rows = view->findChildren<QWidget *>();
        return std::ranges::any_of(rows, [&](const QWidget *row) {
            return (qobject_cast<const SiteLocalRow *>(row) || qobject_cast<const SiteRemoteRow *>(row))
                   && row->isVisible() && row->accessibleName() == title;
        });
    }

    [[nodiscard]] bool listsOnSite(const QString &title) const
    {
        const QList<SiteRemoteRow *> rows = view->findChildren<SiteRemoteRow *>();
        return std::ranges::any_of(
            rows, [&](const QWidget *row) { return row->isVisible() && row->accessibleName() == title; });
    }

    // Compares with whole labels, so a sentence must match from first to last character.
    [[nodiscard]] bool shows(const QString &text) const { return Drive::labels(view.get()).contains(text); }

    static IconButton *button(QWidget *row, const QString &name) { return Drive::find<IconButton>(row, name); }

    // Expects the row to own a spinner, shown or hidden; the result of the search is dereferenced
    // as it is.
    static bool isTurning(QWidget *row) { return row->findChild<Spinner *>()->isVisible(); }

    void search(const QString &text) const
    {
        Drive::replaceText(Drive::find<SearchField>(view.get(), "Rechercher un scénario"), text);
    }

    /// The title and message of the confirmation that is open, which `choice` closes.
    static QString confirm(const QString &choice)
    {
        auto *alert = Drive::window<Alert>();
        // The text is read before the click, because the click closes the alert.
        const QString text = alert->windowTitle() + '\n' + alert->message();
        Drive::click(alert, choice);
        return text;
    }

    /// The message "Mon compte" that the window shows.
    static QString told() { return confirm("Fermer"); }

    [[nodiscard]] int requestsTo(const QString &path) const
    {
        return int(server.requestedPaths().count("/api/v1/" + path));
    }

    // Gives "id role" pairs joined by commas, for example "2 editor". The text is empty when
    // nobody is invited, but also when the design does not exist, so tests check separately that
    // the design is still on the site.
    [[nodiscard]] QString collaboratorsOf(qint64 design) const
    {
        QStringList names;
        for (const auto &[id, role] : site.designs().value(design).collaborators)
            names.append(QString::number(id) + " " + role);
        return names.join(", ");
    }

    // Declared before the site, which is constructed with it; members are initialized in order of
    // declaration.
    LoopbackServer server;
    StandInSite site{server};
    qint64 claire = 0;
    qint64 hugo = 0;
    ScratchFolder folder;
    ScratchFolder scenarios;
    // Outlives the launches within a test, which is how a relaunched window finds the account
    // signed in earlier.
    MemorySecretStore keyring;
    // These optionals are empty until the first launch, and each one is built over objects
    // declared above it.
    std::optional<Preferences> preferences;
    std::optional<DocumentController> documents;
    std::optional<SiteDocumentOpener> opener;
    std::optional<SiteAccountModel> model;
    std::unique_ptr<SiteAccountView> view;
};

// The warning in the wording of the platform. It stands alone when nothing would be lost, and is
// followed by a sentence on unsent edits when there are some.
const QString leaving = Platform::wording(SiteLibraryView::leaveWarning);

}

TEST_F(SiteLibrary, ListsWhatThisComputerKeepsAndWhatTheSiteHoldsBesideAndSearchesBoth)
{
    // Comes first because it signs hugo in; claire's sign-in then replaces that window.
    sharedByHugo("Le débat");
    signIn("claire");
    workspace().addLocal(titled("École des sciences"));
    synced("Les volcans");
    onSiteOnly("Atelier d’écriture");
    Drive::click(view.get(), "Actualiser");
    Drive::await("the site's designs", [this] { return listsOnSite("Atelier d’écriture") && lists("Le débat"); });

    EXPECT_TRUE(lists("École des sciences"));
    EXPECT_TRUE(lists("Les volcans"));
    // A design that has a record here is shown once, in the local list, although the site holds it
    // too.
    EXPECT_FALSE(listsOnSite("Les volcans"));
    EXPECT_TRUE(Drive::labels(row<SiteLocalRow>("Les volcans")).contains("Synchronisé"));
    EXPECT_TRUE(Drive::labels(row<SiteLocalRow>("École des sciences")).contains("Modifications en attente"));
    const QStringList shared = Drive::labels(row<SiteRemoteRow>("Le débat"));
    EXPECT_TRUE(std::ranges::any_of(shared, [](const QString &line) {
        return line.startsWith("Partagé par hugo · Modifié le ");
    })) << shared.join(" | ").toStdString();
    EXPECT_EQ(button(row<SiteRemoteRow>("Le débat"), "Quitter le partage")->toolTip(), "Quitter ce scénario partagé");
    EXPECT_EQ(button(row<SiteRemoteRow>("Atelier d’écriture"), "Supprimer")->toolTip(),
              "Supprimer ce scénario de votre compte");

    // The search ignores case and accents: "ecole" finds "École des sciences". It filters the two
    // lists separately, and each has its own message when nothing matches.
    search("ecole");
    EXPECT_TRUE(lists("École des sciences"));
    EXPECT_FALSE(lists("Les volcans"));
    EXPECT_FALSE(lists("Atelier d’écriture"));
    EXPECT_TRUE(shows("Aucun scénario du site ne correspond à « ecole »."));

    search("zzz");
    EXPECT_TRUE(shows("Aucun scénario sur cet ordinateur ne correspond à « zzz »."));
    EXPECT_FALSE(shows("Les scénarios ouverts depuis votre compte resteront disponibles ici."));
    // The query is quoted back exactly as typed, while the sentence around it speaks of "cet
    // ordinateur".
    search("votre Mac");
    EXPECT_TRUE(shows("Aucun scénario sur cet ordinateur ne correspond à « votre Mac »."));

    // Once everything of the site is on this computer, there is nothing more to download.
    search("");
    // Goes through the designs of the whole site, including "Les volcans", which already has a
    // record, and hugo's shared one.
    for (const qint64 design : site.designs().keys())
        resultOf(workspace().downloadToMac(design));
    Drive::await("the downloaded copies", [this] { return lists("Atelier d’écriture"); });
    EXPECT_FALSE(listsOnSite("Atelier d’écriture"));
    EXPECT_TRUE(shows("Aucun autre scénario à télécharger. Actualisez pour vérifier votre compte."));
    // With nothing left to download, a search still brings up the no-match message in place of the
    // one about refreshing.
    search("zzz");
    EXPECT_TRUE(shows("Aucun scénario du site ne correspond à « zzz »."));

    // Signed out, the copies stay, and the site's list goes.
    search("");
    signOut();
    EXPECT_TRUE(lists("École des sciences"));
    EXPECT_TRUE(shows("Reconnectez votre compte pour afficher les scénarios du site."));
    // Synchronizing and refreshing need the account, so their buttons are disabled while the rows
    // themselves remain.
    EXPECT_FALSE(button(row<SiteLocalRow>("Les volcans"), "Synchroniser")->isEnabled());
    EXPECT_FALSE(Drive::find<IconButton>(view.get(), "Actualiser")->isEnabled());
}

TEST_F(SiteLibrary, ARecordNeverSentIsRemovedOfflineWithItsWorkingDocumentAndItsCopiesInTheFolder)
{
    signIn("claire");
    // Added without being synchronized, so the site knows nothing of it and its removal can be
    // done without the network.
    const SyncDocumentIdentity identity = workspace().addLocal(titled("Brouillon"));
    const QString workingFile = workspace().workingFile(identity.id);
    // The file carries the record's identity, which ties this copy in the scenarios folder to the
    // record being removed. Opening it also gives the clean-up a document to close.
    const QString copy = scenarios.write("Brouillon.json", fileOf(titled("Brouillon"), identity));
    documents->open(copy);
    signOut();
    // Counted after signing out, so that requests made by the sign-out itself do not disturb the
    // comparison below.
    const int requests = int(server.requests().size());

    Drive::click(row<SiteLocalRow>("Brouillon"), "Supprimer");
    // Cancelling must leave the record in place. The text mentions this computer alone, since
    // there is nothing to delete on the site.
    EXPECT_EQ(confirm("Annuler"), "Supprimer ce scénario ?\nIl sera définitivement supprimé de cet ordinateur.");
    EXPECT_TRUE(lists("Brouillon"));

    Drive::click(row<SiteLocalRow>("Brouillon"), "Supprimer");
    confirm("Supprimer");
    Drive::await("the record gone", [&] { return !workspace().record(identity.id); });
    EXPECT_FALSE(lists("Brouillon"));
    // The keyboard stays with the window, rather than go to the search field. Which window has it once the alert
    // is gone is the window manager's choice, which a busy machine can delay: the test asks for the window, as a
    // click on it would.
    EXPECT_FALSE(Drive::visibleWindow<Alert>());
    Drive::activate(view->window());
    EXPECT_EQ(view->window()->focusWidget(), view->window());
    EXPECT_FALSE(QFile::exists(workingFile));
    EXPECT_FALSE(QFile::exists(copy));
    // The copy from the scenarios folder can be recovered: exactly one file of that name is in the
    // trash.
    EXPECT_EQ(QDir(QDir::homePath() + "/.local/share/Trash/files").entryList({"Brouillon*"}, QDir::Files).size(), 1);
    EXPECT_TRUE(documents->documents().isEmpty());
    // An equal count shows that the removal sent nothing to the site.
    EXPECT_EQ(server.requests().size(), requests);
    EXPECT_TRUE(shows("Les scénarios ouverts depuis votre compte resteront disponibles ici."));
}

TEST_F(SiteLibrary, TheTeachersOwnDesignIsDeletedOnTheSiteOnlyAtTheRevisionLastSeen)
{
    signIn("claire");
    const SiteSyncRecord record = synced("Les volcans");
    // Another computer of the same teacher saves a newer version.
    resultOf(workspace()
                 .service()
                 .save(*record.remoteID, *record.revision, titled("Les volcans"))
                 .then([](const SiteDesignSummary &) {}));

    Drive::click(row<SiteLocalRow>("Les volcans"), "Supprimer");
    EXPECT_EQ(confirm("Supprimer"), "Supprimer ce scénario ?\nIl sera définitivement supprimé de cet ordinateur et de "
                                    "votre compte 127.0.0.1.");
    EXPECT_EQ(told(), "Mon compte\n" + SiteSyncError(SiteSyncError::ChangedBeforeDeletion).message());
    EXPECT_TRUE(site.designs().contains(*record.remoteID));
    EXPECT_TRUE(lists("Les volcans"));
    // After the refusal the row must be usable again, not left waiting.
    EXPECT_TRUE(button(row<SiteLocalRow>("Les volcans"), "Supprimer")->isEnabled());

    Drive::click(row<SiteLocalRow>("Les volcans"), "Synchroniser");
    // Synchronizing brings the record up to the site's revision, so the second deletion names the
    // current one and goes through.
    Drive::await("the newer revision", [&] { return workspace().record(record.id)->revision == *record.revision + 1; });
    Drive::click(row<SiteLocalRow>("Les volcans"), "Supprimer");
    confirm("Supprimer");
    Drive::await("the record gone", [&] { return !workspace().record(record.id); });
    EXPECT_FALSE(site.designs().contains(*record.remoteID));
    EXPECT_FALSE(Drive::visibleWindow<Alert>());
}

TEST_F(SiteLibrary, ADesignSharedWithTheTeacherIsLeftNotDeleted)
{
    // Hugo is still signed in after this call, so the next two lines create and share a second
    // design from his account.
    const qint64 debate = sharedByHugo("Le débat");
    const qint64 vote = onSiteOnly("Le vote");
    resultOf(workspace().service().invite(vote, "claire", SiteShareRole::Viewer).then([](const SiteCollaborator &) {}));
    signIn("claire");
    Drive::await("the shared designs", [this] { return listsOnSite("Le débat") && listsOnSite("Le vote"); });

    // A double click downloads it and opens it.
    QTest::mouseDClick(row<SiteRemoteRow>("Le débat"), Qt::LeftButton, {}, QPoint(60, 10));
    Drive::await("the downloaded copy", [this] { return lists("Le débat") && !listsOnSite("Le débat"); });
    ASSERT_EQ(documents->documents().size(), 1);
    // The download made the first and so far sole record, so first() is the one for "Le débat".
    const SiteSyncRecord record = workspace().records().first();
    EXPECT_EQ(record.remoteID, debate);

    // Stages an edit on top of the record's current content without sending it. The row takes the
    // new title, and leaving must now warn that unsent changes will be lost.
    workspace().stage({record.id, workspace().account().key}, titled("Le grand débat"), record.local);

    Drive::click(row<SiteLocalRow>("Le grand débat"), "Quitter le partage");
    EXPECT_EQ(confirm("Quitter le partage"),
              "Quitter ce scénario partagé ?\n" + leaving + " Les modifications pas encore envoyées seront perdues.");
    Drive::await("the share left", [&] { return !workspace().record(record.id); });
    EXPECT_EQ(collaboratorsOf(debate), "");
    // Leaving takes claire off the list of collaborators but keeps hugo's design; this also proves
    // that the empty text above does not come from a missing design.
    EXPECT_TRUE(site.designs().contains(debate));
    EXPECT_TRUE(documents->documents().isEmpty());

    // This design was not downloaded, so there is no local edit to lose and the warning comes
    // without its second sentence.
    Drive::click(row<SiteRemoteRow>("Le vote"), "Quitter le partage");
    EXPECT_EQ(confirm("Quitter le partage"), "Quitter ce scénario partagé ?\n" + leaving);
    Drive::await("the second share left", [&] { return !listsOnSite("Le vote"); });
    EXPECT_EQ(collaboratorsOf(vote), "");
    EXPECT_FALSE(Drive::visibleWindow<Alert>());
}

TEST_F(SiteLibrary, AScenarioThatItsOwnerSharesOrStopsSharingSaysSoAtOnce)
{
    signIn("claire");
    const SiteSyncRecord record = synced("Les volcans");
    refreshList();
    // Looks the row up on each call, so it does not depend on the same widget surviving an update
    // of the list.
    const auto marked = [this] { return Drive::labels(row<SiteLocalRow>("Les volcans")).contains("Partagé"); };
    Drive::await("the synchronized row",
                 [this] { return Drive::labels(row<SiteLocalRow>("Les volcans")).contains("Synchronisé"); });
    // Checked before the invitation, so that the later mark can be put down to the sheet.
    EXPECT_FALSE(marked());

    (new ScenarioShareSheet(SyncDocumentIdentity{record.id, workspace().account().key}, &workspace(), *model,
                            view.get()))
        ->open();
    auto *sheet = Drive::window<ScenarioShareSheet>();
    Drive::replaceText(Drive::find<StudioField>(sheet, "Nom d’utilisateur ou adresse e-mail"), "hugo");
    Drive::click(sheet, "Inviter");
    // No refresh is asked for in between: the invitation alone must reach the row behind the
    // sheet, which stays open. The removal below is held to the same rule.
    Drive::await("the row marked as shared", marked);

    Drive::click(sheet, "Retirer hugo");
    Drive::await("the mark gone", [&] { return !marked(); });
}

TEST_F(SiteLibrary, AScenarioDeletedOnTheSiteCanBeKeptAsACopy)
{
    signIn("claire");
    const SiteSyncRecord record = synced("Les volcans");
    // The unsent edit gives the teacher something to keep once the site's design is gone.
    workspace().stage({record.id, workspace().account().key}, titled("Les volcans actifs"), record.local);
    // Deleted through the service, so the local record learns of it at the refresh that the
    // shortcut asks for.
    resultOf(workspace().service().deleteDesign(*record.remoteID, *record.revision));
    Drive::press(Qt::CTRL | Qt::Key_R);
    Drive::await("the deletion seen", [&] { return workspace().record(record.id)->remoteMissing; });
    Drive::await("the row to say so", [&] {
        return Drive::labels(row<SiteLocalRow>("Les volcans actifs")).contains("Supprimé sur le site");
    });

    // Keeping a copy creates a second record with the edited content and no remote id, and opens
    // it. The first record stays, still marked as missing on the site.
    Drive::click(row<SiteLocalRow>("Les volcans actifs"), "Conserver une copie");
    ASSERT_EQ(workspace().records().size(), 2);
    const SiteSyncRecord copy = workspace().records().last();
    EXPECT_EQ(copy.remoteID, std::nullopt);
    EXPECT_EQ(copy.local.name(), "Les volcans actifs");
    EXPECT_EQ(documents->documents().size(), 1);
    EXPECT_TRUE(workspace().record(record.id)->remoteMissing);

    signOut();
    // Both rows now have the same title, so they are taken by position instead of by name. The
    // record that disappears below shows that the first row belongs to the original.
    QList<SiteLocalRow *> rows = view->findChildren<SiteLocalRow *>();
    ASSERT_EQ(rows.size(), 2);
    Drive::click(rows.first(), "Supprimer");
    // A record whose design is missing on the site can be removed while signed out, and the text
    // speaks of this computer alone.
    EXPECT_EQ(confirm("Supprimer"), "Supprimer ce scénario ?\nIl sera définitivement supprimé de cet ordinateur.");
    Drive::await("the deleted record gone", [&] { return !workspace().record(record.id); });
    EXPECT_TRUE(workspace().record(copy.id));
}

TEST_F(SiteLibrary, ControlsWaitWhileARecordSynchronizesADesignOpensOrTheAccountConnects)
{
    signIn("claire");
    onSiteOnly("Premier");
    onSiteOnly("Second");
    workspace().addLocal(titled("Brouillon"));
    Drive::click(view.get(), "Actualiser");
    Drive::await("the designs", [this] { return listsOnSite("Premier") && listsOnSite("Second"); });

    Drive::click(row<SiteRemoteRow>("Premier"), "Ouvrir");
    // These checks come right after the click, while the download is still pending. The opening
    // row is locked and other designs cannot be opened, yet they can still be deleted.
    EXPECT_TRUE(isTurning(row<SiteRemoteRow>("Premier")));
    EXPECT_FALSE(button(row<SiteRemoteRow>("Premier"), "Supprimer")->isEnabled());
    EXPECT_FALSE(button(row<SiteRemoteRow>("Second"), "Ouvrir")->isEnabled());
    EXPECT_TRUE(button(row<SiteRemoteRow>("Second"), "Supprimer")->isEnabled());
    Drive::click(view.get(), "Compte");
    Drive::await("the menu", [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); });
    // The last entry of the account menu is disabled as long as a design is being opened. Escape
    // closes the menu so that it does not catch the clicks that follow.
    EXPECT_FALSE(qobject_cast<QMenu *>(QApplication::activePopupWidget())->actions().last()->isEnabled());
    Drive::press(Qt::Key_Escape);
    Drive::await("the opened design", [this] { return lists("Premier") && !listsOnSite("Premier"); });
    EXPECT_EQ(documents->documents().size(), 1);
    EXPECT_TRUE(button(row<SiteRemoteRow>("Second"), "Ouvrir")->isEnabled());

    // A download that fails is told, and the designs may be opened again.
    site.fate = [](const LoopbackServer::Request &request) {
        return request.target.startsWith("/api/v1/design.php") ? StandInSite::Fate::LostOnTheWay
                                                               : StandInSite::Fate::Answered;
    };
    QTest::mouseDClick(row<SiteRemoteRow>("Second"), Qt::LeftButton, {}, QPoint(60, 10));
    const QString failure = told();
    // "Mon compte" and its line break take 11 characters, so a size above 12 means that at least
    // two characters of explanation follow.
    EXPECT_TRUE(failure.startsWith("Mon compte\n") && failure.size() > 12) << failure.toStdString();
    EXPECT_TRUE(listsOnSite("Second"));
    EXPECT_FALSE(isTurning(row<SiteRemoteRow>("Second")));
    EXPECT_TRUE(button(row<SiteRemoteRow>("Second"), "Ouvrir")->isEnabled());
    EXPECT_EQ(documents->documents().size(), 1);
    // Back to normal answers before the upload below, which must succeed.
    site.fate = {};

    Drive::click(row<SiteLocalRow>("Brouillon"), "Synchroniser");
    // Checked before waiting: the row shows its spinner and refuses deletion while its own upload
    // is under way.
    EXPECT_TRUE(isTurning(row<SiteLocalRow>("Brouillon")));
    EXPECT_FALSE(button(row<SiteLocalRow>("Brouillon"), "Supprimer")->isEnabled());
    Drive::await("the upload",
                 [this] { return Drive::labels(row<SiteLocalRow>("Brouillon")).contains("Synchronisé"); });
    EXPECT_FALSE(isTurning(row<SiteLocalRow>("Brouillon")));

    // A sign-in that the teacher has not finished in the browser.
    launch("claire", [](const QUrl &) { return true; });
    Drive::await("the account at rest", [this] { return !model->busy(); });
    // The task is kept in order to be awaited at the end of the test; until then the account
    // counts as connecting.
    std::optional<QCoro::Task<>> connecting = model->connect();
    ASSERT_TRUE(connecting);
    EXPECT_TRUE(lists("Brouillon"));
    EXPECT_FALSE(button(row<SiteLocalRow>("Brouillon"), "Synchroniser")->isEnabled());
    EXPECT_FALSE(button(row<SiteLocalRow>("Brouillon"), "Supprimer")->isEnabled());
    // Opening a local copy needs nothing from the site, so it stays possible while the account's
    // other controls wait.
    EXPECT_TRUE(button(row<SiteLocalRow>("Brouillon"), "Ouvrir")->isEnabled());
    EXPECT_FALSE(Drive::find<IconButton>(view.get(), "Actualiser")->isEnabled());
    // The launch above made a new set of documents, so the count is taken afresh and compared with
    // one more after opening.
    const qsizetype open = documents->documents().size();
    Drive::click(row<SiteLocalRow>("Brouillon"), QPoint(60, 10), Qt::RightButton);
    Drive::await("the row's menu", [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); });
    const QList<QAction *> items = qobject_cast<QMenu *>(QApplication::activePopupWidget())->actions();
    // The context menu must agree with the row's buttons: deletion is disabled, opening works.
    EXPECT_EQ(items.last()->text(), "Supprimer…");
    EXPECT_FALSE(items.last()->isEnabled());
    Drive::chooseMenuItem("Ouvrir");
    EXPECT_EQ(documents->documents().size(), open + 1);
    // Ends the pending sign-in, then waits for its task, so that it does not outlast the model it
    // runs on.
    model->cancelConnect();
    resultOf(std::move(*connecting));
}

TEST_F(SiteLibrary, ASynchronizationThatEndsInConflictOpensTheReviewAndAFailedOneTellsWhy)
{
    // Shared for viewing, so the downloaded record is read-only and edits to it cannot be sent.
    sharedByHugo("Le vote", SiteShareRole::Viewer);
    signIn("claire");
    Drive::await("the shared design", [this] { return listsOnSite("Le vote"); });
    Drive::click(row<SiteRemoteRow>("Le vote"), "Ouvrir");
    Drive::await("the downloaded copy", [this] { return lists("Le vote") && !listsOnSite("Le vote"); });
    const SiteSyncRecord record = workspace().records().first();
    EXPECT_TRUE(record.readOnly.value_or(false));
    // Edits that a viewer cannot send.
    workspace().stage({record.id, workspace().account().key}, titled("Le vote à main levée"), record.local);

    Drive::click(row<SiteLocalRow>("Le vote à main levée"), "Synchroniser");
    auto *review = Drive::window<SiteConflictView>();
    // The synchronization does not fail with a message here: it marks the record as in conflict
    // and opens the review by itself.
    EXPECT_EQ(workspace().record(record.id)->status(), SiteSyncStatus::Conflict);
    Drive::press(Qt::Key_Escape);
    Drive::await("the review closed", [] { return !Drive::visibleWindow<SiteConflictView>(); });
    (void)review;

    // The edits that the conflict holds go with the share.
    Drive::click(row<SiteLocalRow>("Le vote à main levée"), "Quitter le partage");
    // Edits held by a conflict count as unsent, so the warning includes its second sentence.
    // Cancelling keeps the record for the next step.
    EXPECT_EQ(confirm("Annuler"),
              "Quitter ce scénario partagé ?\n" + leaving + " Les modifications pas encore envoyées seront perdues.");
    // The review closed with Escape is not lost; the row of a record in conflict opens it again.
    Drive::click(row<SiteLocalRow>("Le vote à main levée"), "Examiner");
    (void)Drive::window<SiteConflictView>();
    Drive::press(Qt::Key_Escape);
    Drive::await("the review closed", [] { return !Drive::visibleWindow<SiteConflictView>(); });

    const SiteSyncRecord own = synced("Les volcans");
    workspace().stage({own.id, workspace().account().key}, titled("Les volcans actifs"), own.local);
    // The local record still names a design that no longer exists, which the synchronization then
    // finds out.
    resultOf(workspace().service().deleteDesign(*own.remoteID, *own.revision));
    Drive::click(row<SiteLocalRow>("Les volcans actifs"), "Synchroniser");
    // A missing design leaves nothing to compare, so the teacher gets a message instead of the
    // review, and the row says what happened.
    EXPECT_EQ(told(), "Mon compte\n" + SiteSyncError(SiteSyncError::Missing).message());
    EXPECT_FALSE(Drive::visibleWindow<SiteConflictView>());
    EXPECT_TRUE(Drive::labels(row<SiteLocalRow>("Les volcans actifs")).contains("Supprimé sur le site"));
}

TEST_F(SiteLibrary, ADesignOnTheSiteAloneIsDeletedAtTheRevisionItWasListedWith)
{
    signIn("claire");
    const qint64 design = onSiteOnly("Atelier d’écriture");
    Drive::click(view.get(), "Actualiser");
    Drive::await("the design", [this] { return listsOnSite("Atelier d’écriture"); });
    // Saved again elsewhere after the list was read.
    resultOf(
        workspace().service().save(design, 1, titled("Atelier d’écriture")).then([](const SiteDesignSummary &) {}));

    Drive::click(row<SiteRemoteRow>("Atelier d’écriture"), "Supprimer");
    EXPECT_EQ(confirm("Supprimer"),
              "Supprimer ce scénario ?\nIl sera définitivement supprimé de votre compte 127.0.0.1.");
    // The deletion names the listed revision 1 and is refused, which protects the version saved
    // since.
    EXPECT_EQ(told(), "Mon compte\n" + SiteSyncError(SiteSyncError::ChangedBeforeDeletion).message());
    EXPECT_TRUE(site.designs().contains(design));
    EXPECT_TRUE(button(row<SiteRemoteRow>("Atelier d’écriture"), "Supprimer")->isEnabled());

    Drive::click(view.get(), "Actualiser");
    // Waits for the summary to reach revision 2; deleting before that would send the old number
    // again.
    Drive::await("the newer revision listed", [&] { return workspace().summary(design)->revision == 2; });
    Drive::click(row<SiteRemoteRow>("Atelier d’écriture"), "Supprimer");
    confirm("Supprimer");
    Drive::await("the design gone", [&] { return !listsOnSite("Atelier d’écriture"); });
    EXPECT_FALSE(site.designs().contains(design));
    EXPECT_TRUE(shows("Aucun autre scénario à télécharger. Actualisez pour vérifier votre compte."));
}
