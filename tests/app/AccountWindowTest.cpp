#include "app/LaunchView.h"
#include "app/SiteAppTest.h"
#include "core/Files.h"
#include "document/HiddenKeys.h"
#include "document/ScenarioFolder.h"
#include "site/account/SiteAccountModel.h"
#include "site/account/SiteAuthError.h"
#include "site/account/views/SiteAccountView.h"
#include "site/sync/SiteSyncDisk.h"
#include "site/sync/SiteSyncWorkspace.h"
#include "site/sync/views/CollaborationToolbarButton.h"
#include "support/Awaiting.h"
#include "support/DiskFaults.h"
#include "ui/Alert.h"
#include "ui/Platform.h"

#include <QMenu>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

// Signing in has two ways here. openAccountWindow() and awaitSignedIn() go through the buttons,
// for the tests about the window; signIn() calls the account directly, for those about documents.
// The application, the site and the folders are inherited from SiteAppTest.
struct AccountWindowTest : SiteAppTest
{
    /// From the row of the launch window.
    static QWidget *openAccountWindow()
    {
        Drive::click(Drive::window<LaunchView>(), "Mon compte et mes scénarios");
        QWidget *window = nullptr;
        // Waits for the active window, not just a visible one, so the pointer returned is the
        // window that has the keyboard. The lambda's last assignment is the one that passed the
        // title check.
        Drive::await("the account window", [&window] {
            window = QApplication::activeWindow();
            return window && window->windowTitle() == "Mon compte et mes scénarios";
        });
        return window;
    }

    // The text must be the whole of a label: a longer label that merely contains it does not end
    // the wait. It also serves as the name of the wait.
    static void awaitLabel(QWidget *window, const QString &text)
    {
        Drive::await(text, [&] { return Drive::labels(window).contains(text); });
    }

    /// Signed in, once the library has fetched the site's list, which keeps the account busy meanwhile.
    void awaitSignedIn(QWidget *window) const
    {
        awaitLabel(window, "Connecté");
        Drive::await("the account at rest", [this] { return !app->account().busy(); });
    }

    /// The last item of the menu "Compte", which is left open.
    static QAction *accountItem(QWidget *window)
    {
        // An open menu holds the keyboard, and hides from us the window manager's handing it back to the window
        // after an alert: the window takes it first, as it would from the teacher's click.
        Drive::activate(window);
        Drive::click(window, "Compte");
        Drive::await("a menu", [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); });
        // Taken by position, so that its text can be compared with what the account's state calls
        // for. A caller that does not choose an item presses Escape, or the menu would still be
        // open when it clicks the window next.
        return qobject_cast<QMenu *>(QApplication::activePopupWidget())->actions().last();
    }

    // Needs launchOnSite() first, as it works on the running application's account. The ASSERT
    // leaves this helper only: when it fails, the test is marked as failed but its body goes on.
    void signIn() const
    {
        resultOf(std::move(*app->account().connect()));
        ASSERT_TRUE(app->account().networkAvailable());
    }

    /// A new scenario of the scenarios folder, as the launch window writes it, in its window.
    OpenDocument &openNew(const Scenario &scenario)
    {
        // The file is written before it is opened, so the document has a path from the start,
        // unlike one from openUntitled(). editor() then waits for its window.
        app->documents().open(ScenarioFolder::add(scenario, ScenarioFolder::Start::Editor, folder.path()));
        return editor()->document();
    }

    // Linked means that the content carries an identity. It does not tell whether the site has
    // received the scenario, which the tests check through site.designs().
    static bool isLinked(OpenDocument &document) { return document.content().get().syncIdentity.has_value(); }
};

}

TEST_F(AccountWindowTest, SignsInThroughTheBrowserAndComesBackToTheWindow)
{
    launchOnSite();
    QWidget *window = openAccountWindow();
    awaitLabel(window, "Retrouver ses scénarios sur cet ordinateur");
    EXPECT_TRUE(Drive::labels(window).contains("Connectez votre compte 127.0.0.1 pour retrouver vos scénarios et les "
                                               "garder sur cet ordinateur."));
    EXPECT_EQ(accountItem(window)->text(), "Se connecter à Trevalune");
    Drive::chooseMenuItem("Ouvrir 127.0.0.1");
    // An ASSERT, because last() must not be called on an empty list.
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(pages.last(), site.issuer().resolved(QUrl("profile.php")));

    // The browser takes the front while the teacher signs in on the site's page.
    const Browser::Opener follow = browser;
    // The former opener is captured by copy. Calling `browser` from inside the lambda would call
    // the lambda itself, without end.
    browser = [follow](const QUrl &page) {
        Drive::activate(Drive::window<LaunchView>());
        return follow(page);
    };
    Drive::click(window, "Se connecter à Trevalune");
    awaitLabel(window, "claire");
    EXPECT_TRUE(Drive::labels(window).contains("claire@college.example"));
    awaitSignedIn(window);
    EXPECT_EQ(QApplication::activeWindow(), window);
    // The library that replaces the invitation has no control focused either.
    EXPECT_EQ(window->focusWidget(), window);
    EXPECT_EQ(Drive::silentTabStops(), QStringList{});
    EXPECT_TRUE(pages.first().toString().startsWith(site.issuer().toString()));

    QAction *signOut = accountItem(window);
    EXPECT_EQ(signOut->text(), "Se déconnecter");
    Drive::chooseMenuItem("Se déconnecter");
    awaitLabel(window, "Session déconnectée · copies locales disponibles");
    // The label can change while the token is still being revoked, so the account's return to Idle
    // is awaited before the revoked tokens are counted.
    Drive::await("the revocation", [this] { return app->account().action() == SiteAccountModel::Action::Idle; });
    EXPECT_EQ(site.revokedTokens.size(), 1);
    EXPECT_FALSE(Drive::labels(window).contains("Connecté"));
    // The copies of the account stay listed: the window keeps to it, and offers to reconnect.
    EXPECT_TRUE(Drive::labels(window).contains("claire"));
    EXPECT_TRUE(Drive::find<StudioButton>(window, "Reconnecter mon compte")->isEnabled());
    EXPECT_EQ(accountItem(window)->text(), "Reconnecter mon compte");
    Drive::press(Qt::Key_Escape);
    EXPECT_FALSE(Drive::visibleWindow<Alert>());

    // The button that reconnects goes away with the sign-in, and the keyboard goes with it.
    Drive::click(window, "Reconnecter mon compte");
    awaitSignedIn(window);
    EXPECT_EQ(window->focusWidget(), window);
}

TEST_F(AccountWindowTest, AFailedSignInIsToldOnceAndACancelledOneNotAtAll)
{
    // Only the requests for a token are lost. The pages that the browser visits are still
    // answered, so the failure comes after the browser has done its part.
    site.fate = [](const LoopbackServer::Request &request) {
        return request.target.startsWith("/oauth-token.php") ? StandInSite::Fate::LostOnTheWay
                                                             : StandInSite::Fate::Answered;
    };
    launchOnSite();
    QWidget *window = openAccountWindow();
    Drive::click(window, "Se connecter à Trevalune");
    const QString told = answer("Fermer");
    EXPECT_TRUE(told.startsWith("Mon compte\n")) << told.toStdString();
    // Some message must follow the title and its line break, whatever its wording.
    EXPECT_GT(told.size(), QString("Mon compte\n").size());
    // Once the alert is closed, the account must hold no message that could be told a second time.
    EXPECT_FALSE(app->account().message());
    awaitLabel(window, "Retrouver ses scénarios sur cet ordinateur");
    EXPECT_FALSE(Drive::visibleWindow<Alert>());

    // A browser that the teacher leaves without signing in.
    browser = [](const QUrl &) { return true; };
    // The site still loses the requests for a token, but this attempt never gets that far: the
    // opener reports success without visiting the page, so the sign-in waits until it is
    // cancelled.
    Drive::click(window, "Se connecter à Trevalune");
    awaitLabel(window, "Connexion dans le navigateur…");
    EXPECT_FALSE(accountItem(window)->isEnabled());
    Drive::press(Qt::Key_Escape);
    Drive::click(window, "Annuler");
    // Waits for the account and for the button, as the window may follow the account's change a
    // little later.
    Drive::await("the invitation again", [&] {
        return app->account().action() == SiteAccountModel::Action::Idle
               && Drive::find<StudioButton>(window, "Se connecter à Trevalune")->isEnabled();
    });
    EXPECT_FALSE(Drive::labels(window).contains("Connexion dans le navigateur…"));
    EXPECT_FALSE(Drive::visibleWindow<Alert>());
    EXPECT_FALSE(app->account().message());
}

TEST_F(AccountWindowTest, ABuildWithoutASiteSaysSoAndOffersNothing)
{
    // A plain launch() instead of launchOnSite(), which leaves the account without a site.
    launch();
    QWidget *window = openAccountWindow();
    awaitLabel(window, "Aucun site de compte");
    for (const char *offer : {"Se connecter à Trevalune", "Compte", "Reconnecter mon compte"}) {
        const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
        // Hidden buttons do not count as offers, so both the visibility and the name are compared.
        EXPECT_FALSE(std::ranges::any_of(buttons, [&](const QAbstractButton *button) {
            return button->isVisible() && button->accessibleName() == QString(offer);
        })) << offer;
    }
}

TEST_F(AccountWindowTest, TheKeyringsTroubleStaysAtTheBottomUntilAWriteSucceeds)
{
    launchOnSite();
    QWidget *window = openAccountWindow();
    Drive::click(window, "Se connecter à Trevalune");
    awaitSignedIn(window);

    // Refused only after the sign-in is complete, so that the write that fails is the one made by
    // signing out.
    keyring.refusesWrites = true;
    Drive::click(window, "Compte");
    Drive::chooseMenuItem("Se déconnecter");
    const QString trouble = Platform::wording(SiteAuthError::text(SiteAuthError::Keychain));
    awaitLabel(window, trouble);
    Drive::await("the sign-out", [this] { return app->account().action() == SiteAccountModel::Action::Idle; });
    EXPECT_EQ(answer("Fermer"),
              "Mon compte\nLes jetons sont désactivés sur cet ordinateur, mais le Trousseau n’a pas pu "
              "être mis à jour.");
    // The alert and the label are separate: closing the first leaves the second. The label goes
    // when the keyring accepts writes again, here with the reconnection.
    EXPECT_TRUE(Drive::labels(window).contains(trouble));

    keyring.refusesWrites = false;
    Drive::click(window, "Reconnecter mon compte");
    awaitSignedIn(window);
    Drive::await("the bar to go", [&] { return !Drive::labels(window).contains(trouble); });
}

TEST_F(AccountWindowTest, ARememberedAccountOpensOnItsCopiesAfterARestart)
{
    launchOnSite();
    QWidget *window = openAccountWindow();
    Drive::click(window, "Se connecter à Trevalune");
    awaitSignedIn(window);
    Drive::click(window, "Compte");
    Drive::chooseMenuItem("Se déconnecter");
    // The sign-out must be over before the restart, or the second launch could find an account
    // caught halfway.
    Drive::await("the sign-out", [this] { return app->account().action() == SiteAccountModel::Action::Idle; });

    launchOnSite();
    // The earlier pointer belongs to a window of the application before the restart, so it is
    // replaced before any use.
    window = openAccountWindow();
    awaitLabel(window, "claire");
    EXPECT_TRUE(Drive::labels(window).contains("Session déconnectée · copies locales disponibles"));
    EXPECT_FALSE(Drive::labels(window).contains("Retrouver ses scénarios sur Mac"));
    EXPECT_EQ(accountItem(window)->text(), "Reconnecter mon compte");
    Drive::press(Qt::Key_Escape);
}

TEST_F(AccountWindowTest, CopiesThatCannotBeReadAreToldOverTheWindowAsItOpens)
{
    SiteSyncWorkspace &workspace = launchSignedIn();
    (void)workspace.addLocal(Scenario::blank());
    // Worked out while the workspace is still there: the next launch replaces the application, and
    // the reference must not be used after it.
    const QString state = SiteSyncDisk::applicationSupport().accountFolder(workspace.account().key) + "/state.json";
    // A lone opening brace is not complete JSON, so the next launch finds a state that it cannot
    // parse.
    Files::writeAtomically(state, "{");

    // The message comes with the launch, before the window that tells it.
    launchOnSite();
    // openAccountWindow() would not do here: it waits for the account window to be the active one,
    // and the alert stands in front of it.
    Drive::click(Drive::window<LaunchView>(), "Mon compte et mes scénarios");
    auto *alert = Drive::window<Alert>();
    // The list is kept in a variable because the iterator found below points into it.
    const auto accountWindows = QApplication::topLevelWidgets();
    const auto window = std::ranges::find_if(
        accountWindows, [](const QWidget *top) { return top->findChild<SiteAccountView *>() != nullptr; });
    ASSERT_NE(window, accountWindows.end());
    // It belongs to the window, which keeps it above itself, rather than hidden behind.
    EXPECT_EQ(alert->windowHandle()->transientParent(), (*window)->windowHandle());
    const QString told = answer("Fermer");
    EXPECT_TRUE(told.startsWith("Mon compte\nLes copies synchronisées de ce compte n’ont pas pu être lues"))
        << told.toStdString();
    EXPECT_TRUE(Drive::find<StudioButton>(*window, "Reconnecter mon compte")->isVisible());
}

TEST_F(AccountWindowTest, AnEditOfALinkedDocumentReachesTheSiteOnceTheTeacherPauses)
{
    launchOnSite();
    QWidget *window = openAccountWindow();
    Drive::click(window, "Se connecter à Trevalune");
    awaitSignedIn(window);
    SiteSyncWorkspace &workspace = *app->account().workspace();
    const SyncDocumentIdentity identity = workspace.addLocal(titled("Les volcans"));
    // Puts the scenario on the site before the edit, so that the retitling below updates an
    // existing design instead of creating one.
    resultOf(workspace.synchronize(identity.id));
    ASSERT_EQ(site.designs().size(), 1);
    const qint64 revision = site.designs().first().revision;

    // Both files carry an identity, but only the first has one that this workspace gave out. The
    // collaboration button is expected for that one alone.
    const QString linked = folder.write("Les volcans.json", fileOf(workspace.record(identity.id)->local, identity));
    const QString other = folder.write("Ailleurs.json", fileOf(titled("Ailleurs"), someIdentity));
    app->documents().open(other);
    EXPECT_FALSE(editor()->findChild<CollaborationToolbarButton *>()->isVisible());
    app->documents().open(linked);
    EditorView *view = editor();
    EXPECT_TRUE(view->findChild<CollaborationToolbarButton *>()->isVisible());

    retitle("Les volcans d’Auvergne");
    Drive::await("the staged edit", [&] { return workspace.record(identity.id)->hasUnsentChanges(); });
    // This is the moment between the edit and its sending: the record already holds the new title,
    // while the site still has the old revision.
    EXPECT_EQ(site.designs().first().revision, revision);
    // The site counts the new revision before its answer has crossed back: wait for the record to take it.
    Drive::await("the synchronization", [&] { return workspace.record(identity.id)->revision == revision + 1; });
    // With a first revision of 1, the site must hold 2 here and not 3, however many keys the new
    // title took.
    EXPECT_EQ(site.designs().first().revision, revision + 1);
    EXPECT_EQ(site.designs().first().title, "Les volcans d’Auvergne");
    Drive::await("the record settled", [&] { return !workspace.record(identity.id)->hasUnsentChanges(); });
}

TEST_F(AccountWindowTest, ANewScenarioMadeSignedOutIsLinkedOnceTheAccountCanTakeIt)
{
    launchOnSite();
    OpenDocument &document = openNew(titled("Les volcans"));
    const QString path = document.file()->path();
    // Signed out, the scenario carries only the mark that it is to be uploaded. The identity takes
    // the place of that mark once the account is there.
    EXPECT_TRUE(document.content().get().pendingUpload);
    EXPECT_FALSE(isLinked(document));

    signIn();
    Drive::await("the link", [&] { return isLinked(document); });
    const SiteSyncWorkspace &workspace = *app->account().workspace();
    const SyncDocumentIdentity identity = *document.content().get().syncIdentity;
    EXPECT_EQ(identity.accountKey, workspace.account().key);
    EXPECT_FALSE(document.content().get().pendingUpload);
    EXPECT_EQ(workspace.record(identity.id)->local, document.scenario().get());
    // The link changes the content without entering the history. Otherwise the first Ctrl+Z would
    // act on the link instead of the teacher's own work.
    EXPECT_FALSE(document.history().canUndo()) << "no edit of the teacher's";

    // The file follows the document later, so it is awaited. The same exchange must show on disk:
    // the identity's key is in, the upload's key is out.
    Drive::await("the file saved with its identity", [&] {
        const Scenario saved = savedAt(path);
        return saved.fields.contains(HiddenKeys::identity) && !saved.fields.contains(HiddenKeys::upload);
    });
    Drive::await("the upload", [&] { return site.designs().size() == 1; });
    EXPECT_EQ(site.designs().first().title, "Les volcans");
    EXPECT_EQ(workspace.records().size(), 1);
}

TEST_F(AccountWindowTest, ANewScenarioWaitsForATitleOrAMomentOfItsOwn)
{
    launchOnSite();
    signIn();
    // Three titles that count as none: the wording for an untitled scenario, blanks alone, and
    // that wording between a no-break space and a tab. The last is "Sans titre" once trimmed, so
    // removing plain spaces alone would not recognise it.
    for (const QString title : {"Sans titre", "   ", "\u00A0Sans titre\t"}) {
        OpenDocument &document = openNew(titled(title, Scenario::blank()));
        EXPECT_FALSE(isLinked(document)) << title.toStdString();
    }
    // The document opened last in the loop. The first two keep their titles to the end.
    OpenDocument &document = editor()->document();
    retitle("   ");
    EXPECT_FALSE(isLinked(document));
    EXPECT_TRUE(app->account().workspace()->records().isEmpty());
    retitle("Les volcans");
    // Checked without a wait: the link has to be made by the time retitle() returns.
    EXPECT_TRUE(isLinked(document));
    // One record for three scenarios, so the two that kept an empty title were not added along
    // with this one.
    EXPECT_EQ(app->account().workspace()->records().size(), 1);
}

TEST_F(AccountWindowTest, AnUntitledScenarioIsNotLinked)
{
    launchOnSite();
    signIn();
    // It has a real title and the mark for upload, as a scenario that gets linked would. What it
    // lacks is a file, and that alone must hold the link back.
    app->documents().openUntitled({.scenario = titled("Les volcans"), .enteredEditor = true, .pendingUpload = true});
    OpenDocument &document = editor()->document();
    EXPECT_FALSE(document.file());
    EXPECT_FALSE(isLinked(document));
    EXPECT_TRUE(app->account().workspace()->records().isEmpty());
}

TEST_F(AccountWindowTest, ALinkThatCannotBeSavedIsToldAndStaysPending)
{
    launchOnSite();
    signIn();
    // The null id serves only to learn where working files lie. section() drops the last two parts
    // of the path: "/a/b/c/d.json" gives "/a/b".
    const QString account = app->account().workspace()->workingFileURL(QUuid()).section('/', 0, -3);
    ASSERT_TRUE(QDir().mkpath(account));
    // Locked before the scenario is opened, since the link is tried without any further step. The
    // object must live until the checks are done, so it is a named variable.
    const UnwritableFolder locked(account);
    OpenDocument &document = openNew(titled("Les volcans"));
    const QString told = answer("Fermer");
    EXPECT_TRUE(told.startsWith("Trevalune\nImpossible de créer le dossier")) << told.toStdString();
    EXPECT_FALSE(isLinked(document));
    // A failed link leaves things as they were, with the mark in place, no identity and no record,
    // so nothing claims a copy that was not written.
    EXPECT_TRUE(document.content().get().pendingUpload);
    EXPECT_TRUE(app->account().workspace()->records().isEmpty());
}

TEST_F(AccountWindowTest, QuittingWhileTheBrowserIsAwaitedClosesTheLoopbackAndKeepsNoToken)
{
    // Reports that the browser was opened but never visits the page, so the sign-in is still
    // waiting when the application quits.
    browser = [](const QUrl &) { return true; };
    launchOnSite();
    hasFinished = false;
    QObject::connect(app.get(), &TrevaluneApp::finished, [this] { hasFinished = true; });
    QWidget *window = openAccountWindow();
    Drive::click(window, "Se connecter à Trevalune");
    awaitLabel(window, "Connexion dans le navigateur…");
    // The address that the browser is to come back to is a parameter of the page it was sent to.
    // Decoding it fully turns %3A and %2F back into ":" and "/", without which no host or port
    // could be read.
    const QUrl receiver(QUrlQuery(pages.last()).queryItemValue("redirect_uri", QUrl::FullyDecoded));
    ASSERT_EQ(receiver.host(), "127.0.0.1");

    Drive::press(Qt::CTRL | Qt::Key_Q);
    // The signal's handler only sets a flag. The application is destroyed here, after the wait,
    // and not from inside its own signal.
    Drive::await("the end", [this] { return hasFinished; });
    app.reset();
    QTcpSocket probe;
    // The port is read as an int, while the socket takes 16 bits, hence the conversion. The two
    // seconds below are the longest the probe waits.
    probe.connectToHost(receiver.host(), quint16(receiver.port()));
    EXPECT_FALSE(probe.waitForConnected(2000)) << "Nothing listens for the browser any more.";
    EXPECT_TRUE(keyring.secrets.isEmpty());
}

TEST_F(AccountWindowTest, QuittingDuringASaveHangsUpAndTheEditIsSentOnceTheScenarioIsOpenedAgain)
{
    launchOnSite();
    hasFinished = false;
    QObject::connect(app.get(), &TrevaluneApp::finished, [this] { hasFinished = true; });
    signIn();
    SiteSyncWorkspace &workspace = *app->account().workspace();
    const SyncDocumentIdentity identity = workspace.addLocal(titled("Les volcans"));
    resultOf(workspace.synchronize(identity.id));
    const QString linked = folder.write("Les volcans.json", fileOf(workspace.record(identity.id)->local, identity));
    app->documents().open(linked);

    // Set only now that the first synchronization is over: it goes to the site too, and would
    // otherwise have waited for an answer that never comes.
    site.fate = [](const LoopbackServer::Request &request) {
        return request.target.contains("design-save.php") ? StandInSite::Fate::Unanswered : StandInSite::Fate::Answered;
    };
    retitle("Les volcans d’Auvergne");
    // The request must have reached the site before the quit, or there would be no connection to
    // hang up.
    Drive::await("the save", [this] { return !site.unanswered.isEmpty(); });
    // Read before the application goes. Retitling can rename the file, so the path in `linked` may
    // no longer lead to it.
    const QString renamed = editor()->document().file()->path();
    Drive::press(Qt::CTRL | Qt::Key_Q);
    Drive::await("the end", [this] { return hasFinished; });
    app.reset();
    // The hanging up is observed from the site's end of the connection, as the application no
    // longer exists.
    EXPECT_TRUE(Drive::waitUntil([this] { return !site.unanswered.first().isOpen(); }));
    EXPECT_EQ(site.designs().first().title, "Les volcans");

    site.fate = {};
    launchOnSite();
    app->documents().open(renamed);
    // Nothing is typed after the restart, so this save can come only from the change that was left
    // unsent at the quit.
    Drive::await("the save, again", [this] { return site.designs().first().title == "Les volcans d’Auvergne"; });
}
