#include "app/AppTest.h"
#include "app/LaunchView.h"
#include "document/ScenarioFolder.h"
#include "site/account/SiteAccountModel.h"
#include "site/account/views/ScenarioShareSheet.h"
#include "site/account/views/SiteAccountView.h"
#include "site/account/views/SiteLibraryRows.h"
#include "site/account/views/SiteLibraryView.h"
#include "site/sync/SiteSyncWorkspace.h"
#include "site/sync/views/CollaborationToolbarButton.h"
#include "site/sync/views/PresenceViews.h"
#include "site/sync/views/ReadOnlyBanner.h"
#include "site/sync/views/SiteConflictView.h"
#include "support/Awaiting.h"
#include "support/MemorySecretStore.h"
#include "support/StandInSite.h"
#include "ui/Platform.h"
#include "ui/SegmentedControl.h"
#include "ui/StudioField.h"
#include "ui/markdown/MarkdownEditorSheet.h"

#include <QTest>

namespace {

// The accessible name of the button that enlarges the field. One test opens the editor with it,
// another checks that a viewer finds it disabled.
const QString description = "Agrandir et modifier : Description de l’activité";

/// One teacher: a profile of the application of their own, in this process (settings, scenarios folder, keyring
/// and synced copies), and a browser in which they sign in on the stand-in site under their name.
struct Teacher
{
    Teacher(StandInSite &site, const QString &username)
        : site(site)
        , username(username)
    {
        // Must be set before launch, so that the application finds this teacher's own folder and
        // the two do not mix their files.
        preferences.setValue(ScenarioFolder::preferenceKey, folder.path());
        site.addUser(username, username + "@college.example");
    }

    /// Starts the application, or starts it afresh.
    void launch()
    {
        // The old application goes before the new one is built. Assigning alone would build the
        // second while the first still used the same preferences, keyring and store.
        app.reset();
        const SiteOAuthConfiguration configuration{site.issuer(), site.options().accessPrefix,
                                                   site.options().refreshPrefix};
        app = std::make_unique<TrevaluneApp>(
            LaunchOptions::parse({}), preferences,
            [this](const QUrl &page) {
                // Accepted without reaching the browser or the counter, so that signInPages does
                // not count visits to the profile.
                if (page.path() == "/profile.php")
                    return true;
                ++signInPages;
                return browser(page);
            },
            SiteSearchEngine::shared(),
            AccountSite{.configuration = configuration, .secrets = &keyring, .store = home.path("SiteSync")});
        app->start();
    }

    /// A new scenario of the sample lesson in the scenarios folder, as the launch window writes it, in its window.
    /// Returns once the site's answer to its upload has come back.
    void create(const QString &title) const
    {
        // The file is written first, and what add returns is then presented, so the document opens
        // from the scenarios folder.
        app->present({ScenarioFolder::add(titled(title, SampleScenarios::lesson()), ScenarioFolder::Start::Editor,
                                          folder.path())});
        Drive::await("the upload of " + title, [&] {
            // A remote identifier alone is not enough, because a record that has one can still
            // hold changes to send. All three conditions together mean that this title is on the
            // site in its present state.
            return std::ranges::any_of(workspace().records(), [&](const SiteSyncRecord &record) {
                return record.local.name() == title && record.remoteID && !record.hasUnsentChanges();
            });
        });
    }

    /// The window of the document that was opened last, given the keyboard.
    [[nodiscard]] EditorView *editor() const
    {
        // Opening may still be under way when a test asks for the window, so an empty list is
        // waited out before last() is read.
        Drive::await("a document of " + username, [this] { return !app->documents().documents().isEmpty(); });
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *view = qobject_cast<EditorView *>(window);
            // Compares the documents themselves, because the list of top-level widgets also holds
            // the other teacher's windows, possibly on a scenario of the same title.
            if (view && view->isVisible() && &view->document() == app->documents().documents().last().get()) {
                Drive::activate(view);
                return view;
            }
        }
        // Ends the test with a reason, so callers can use the result without testing for null.
        throw std::runtime_error("The document has no window");
    }

    // Goes through editor(), so reading the scenario also gives that window the keyboard. Take
    // care not to call it between a click and the typing meant for another window.
    [[nodiscard]] Scenario shown() const { return editor()->document().scenario().get(); }

    /// From the launch window while it is there, else from the editor's menu.
    QWidget *openAccountWindow() const
    {
        // The launch window stands in for the editor as long as no document is open, so the count
        // of documents tells which route exists.
        if (app->documents().documents().isEmpty())
            Drive::click(Drive::window<LaunchView>(), "Mon compte et mes scénarios");
        else
            AppTest::chooseCommand(editor(), "Fichier", "Mon compte et mes scénarios…");
        // The two teachers' windows have one title: this one's is the one that shows its account. It is given
        // the keyboard here, because the window manager may not have done so yet.
        QWidget *window = nullptr;
        Drive::await("the account window", [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                const auto *view = top->findChild<SiteAccountView *>();
                // The address of the account model identifies the owner; the title could not.
                if (top->isVisible() && view && &view->model() == &app->account())
                    window = top;
            }
            return window != nullptr;
        });
        Drive::activate(window);
        return window;
    }

    // Expects an account that is signed out, since it clicks the button offered in that state. The
    // browser given to the application answers the sign-in page, so no further step is needed
    // here.
    void signIn() const
    {
        QWidget *window = openAccountWindow();
        Drive::click(window, "Se connecter à Trevalune");
        Drive::await(username + " signed in", [&] { return Drive::labels(window).contains("Connecté"); });
        EXPECT_TRUE(Drive::labels(window).contains(username));
    }

    void signOut() const
    {
        QWidget *window = openAccountWindow();
        Drive::click(window, "Compte");
        Drive::chooseMenuItem("Se déconnecter");
        // The sign-out runs on after the menu closes; the account is idle again once it is over.
        Drive::await("the sign-out", [this] { return app->account().action() == SiteAccountModel::Action::Idle; });
        EXPECT_FALSE(app->account().networkAvailable());
    }

    // Needs a launched application whose account has a workspace, as both are dereferenced. It is
    // looked up at each call, because launch replaces the application and a kept reference would
    // dangle.
    [[nodiscard]] SiteSyncWorkspace &workspace() const { return *app->account().workspace(); }

    /// The row of the account window's library that holds this title, there or on the site.
    template <typename Row>
    [[nodiscard]] Row *row(const QString &title) const
    {
        // Opens the account window at each call, which also moves the keyboard there. A title that
        // occurs in both teachers' libraries is thus sought in the right one.
        QWidget *window = openAccountWindow();
        return Drive::find<Row>(window, title);
    }

    /// Brings the site's design here from the library, and opens it.
    void open(const QString &title) const
    {
        // Counted before the click, so that the wait recognises the new document by the number,
        // even when others are open: with one open, it waits for two.
        const qsizetype before = app->documents().documents().size();
        Drive::click(row<SiteRemoteRow>(title), "Ouvrir");
        Drive::await("the downloaded scenario", [&] { return app->documents().documents().size() == before + 1; });
    }

    /// Confirms the removal of a row of the library, and returns the confirmation's title and message.
    static QString remove(QWidget *row, const QString &action)
    {
        // The button that confirms bears the same words as the one in the row, so one argument
        // serves for both.
        Drive::click(row, action);
        return AppTest::answer(action);
    }

    /// From the account window, as the teacher does after a sign-out.
    void reconnect() const
    {
        QWidget *window = openAccountWindow();
        Drive::click(window, "Reconnecter mon compte");
        Drive::await(username + " signed in again", [this] { return app->account().networkAvailable(); });
    }

    [[nodiscard]] ScenarioShareSheet *openShareSheet() const
    {
        // Shares the document opened last, since the button is sought in the window that editor()
        // returns.
        Drive::click(Drive::find<CollaborationToolbarButton>(editor()));
        return Drive::window<ScenarioShareSheet>();
    }

    /// The big editor of a field of the window's activity, given the keyboard.
    [[nodiscard]] MarkdownEditorSheet *openField(const QString &name) const
    {
        EditorView *window = editor();
        Drive::click(window, name);
        // The sheet is a child of the editor window and may come a moment after the click. It is
        // looked up again once the wait has seen it.
        Drive::await("the field's editor", [window] { return window->findChild<MarkdownEditorSheet *>(); });
        auto *sheet = window->findChild<MarkdownEditorSheet *>();
        Drive::activate(sheet);
        return sheet;
    }

    static void closeField(MarkdownEditorSheet *sheet)
    {
        // Closing may delete the sheet. The QPointer then turns null, where the plain pointer
        // would dangle while the wait goes on polling.
        QPointer<MarkdownEditorSheet> open = sheet;
        // The other teacher may have had the keyboard since this sheet was opened.
        Drive::activate(sheet);
        Drive::click(sheet, "Terminé");
        Drive::await("the editor to close", [open] { return !open || !open->isVisible(); });
    }

    // The order of these members matters: the browser's initialiser uses site and username, and
    // preferences uses home, so those stand above. The application stands last and is destroyed
    // first, before the keyring and the preferences that it was given.
    StandInSite &site;
    const QString username;
    const ScratchFolder folder;
    const ScratchFolder home;
    Preferences preferences{home.path("preferences.conf")};
    MemorySecretStore keyring;
    Browser::Opener browser = site.browser(username);
    int signInPages = 0;
    std::unique_ptr<TrevaluneApp> app;
};

/// Two teachers, each with the application of their own, on one stand-in site.
struct SharingWalkTest : testing::Test
{
    // Comes before either application is launched, so that their first connection already finds
    // the server trusted.
    SharingWalkTest() { server.beTrusted(); }

    ~SharingWalkTest() override
    {
        // Both applications end here, while both teachers' folders and keyrings, the site and the
        // server still exist. Left to the members' own destruction, Noé's folders would go before
        // Camille's application had stopped.
        noe.app.reset();
        camille.app.reset();
    }

    // Needs at least one design on the site, so tests wait for an upload first. It reads the list
    // afresh at each call and so gives the present state.
    [[nodiscard]] const StandInSite::Design &design() const { return site.designs().first(); }

    [[nodiscard]] QString roleOnSite(const QString &username) const
    {
        // The name must belong to a user of the site, because the result of the search is
        // dereferenced at once.
        const qint64 id = std::ranges::find(site.users(), username, &StandInSite::User::username)->id;
        for (const auto &[user, role] : design().collaborators)
            if (user == id)
                return role;
        // An empty role means that the user is no collaborator, which is how a test sees that a
        // share was left.
        return {};
    }

    /// The files of the desktop's trash named like this; tests of one run share it.
    static qsizetype trashed(const QString &name)
    {
        // Matches by the beginning of the name, so a file renamed with a suffix on entering the
        // trash still counts. Since earlier tests may have left files there, compare with a count
        // taken beforehand.
        return QDir(QDir::homePath() + "/.local/share/Trash/files").entryList({name + "*"}, QDir::Files).size();
    }

    static QString activityText(const Scenario &scenario, const QString &key)
    {
        // The first activity of the first moment is the one whose fields the tests edit.
        return scenario.moments()[0].activities()[0][key];
    }

    /// Camille signs in, comes back signed in after a restart, and puts a new scenario on the site.
    void putLessonOnTheSite()
    {
        camille.launch();
        camille.signIn();
        EXPECT_EQ(camille.signInPages, 1);

        // The second launch keeps the keyring and the preferences of the first. The page count
        // must therefore stay at 1: a session that was not restored would need the sign-in page
        // again and make it 2.
        camille.launch();
        QWidget *window = camille.openAccountWindow();
        Drive::await("the session again", [&] { return Drive::labels(window).contains("Connecté"); });
        EXPECT_EQ(camille.signInPages, 1) << "No second sign-in";
        EXPECT_TRUE(camille.app->account().networkAvailable());

        camille.create("Les volcans");
        // create has waited for Camille's record; this looks at the other end, the site's own
        // list.
        Drive::await("the upload", [&] { return site.designs().size() == 1; });
        EXPECT_EQ(design().title, "Les volcans");
        EXPECT_EQ(Scenario::fromJSON(design().document).moments().size(), SampleScenarios::lesson().moments().size());
    }

    void invite(const QString &who, const QString &role) const
    {
        // Invites to the document that Camille opened last. With several scenarios, call it after
        // creating the one to share and before creating the next.
        ScenarioShareSheet *sheet = camille.openShareSheet();
        // Camille's own entry shows that the collaborators have arrived from the site.
        Drive::await("the list", [&] { return Drive::labels(sheet).contains("camille (vous)"); });
        Drive::replaceText(Drive::find<StudioField>(sheet, "Nom d’utilisateur ou adresse e-mail"), who);
        Drive::click(Drive::find<SegmentedControl>(sheet, "Rôle de la personne invitée"), role);
        Drive::click(sheet, "Inviter");
        Drive::await("the invitation", [&] { return Drive::labels(sheet).contains(who); });
        Drive::press(Qt::Key_Escape);
        // Waits so that the next step does not meet a sheet that is still closing.
        Drive::await("the sheet to close", [] { return !Drive::visibleWindow<ScenarioShareSheet>(); });
    }

    // Each member takes a reference to one above it, so the order must stay: server, site, then
    // the teachers.
    LoopbackServer server;
    StandInSite site{server};
    Teacher camille{site, "camille"};
    Teacher noe{site, "noe"};
};

}

TEST_F(SharingWalkTest, TwoTeachersWriteInOneScenarioSeeEachOtherAndConverge)
{
    putLessonOnTheSite();
    invite("noe", "Peut modifier");
    EXPECT_EQ(roleOnSite("noe"), "editor");

    noe.launch();
    noe.signIn();
    noe.open("Les volcans");
    // Kept, so that this window can be examined later without editor() taking the keyboard away
    // from Camille.
    EditorView *noeWindow = noe.editor();
    EXPECT_EQ(noe.shown().name(), "Les volcans");
    // The banner exists in the window even for someone who may write, so its visibility is what
    // counts.
    EXPECT_FALSE(noeWindow->findChild<ReadOnlyBanner *>()->isVisible());

    // Noé writes at the start of the first activity's description; Camille sees where.
    MarkdownEditorSheet *noeSheet = noe.openField(description);
    // Puts the insertion before the existing text. Camille's goes after it, so the two changes
    // touch different ends of one string.
    Drive::press(Qt::CTRL | Qt::Key_Home);
    Drive::type("Par deux, ");
    EditorView *camilleWindow = camille.editor();
    Drive::await("Noé's presence beside the field", [&] {
        const QList<FieldPresence *> marks = camilleWindow->findChildren<FieldPresence *>();
        // The window holds several marks, some of them hidden, so one visible mark with the right
        // text is enough.
        return std::ranges::any_of(
            marks, [](const FieldPresence *mark) { return mark->isVisible() && mark->text() == "noe écrit…"; });
    });
    const QList<PresenceOutline *> outlines = camilleWindow->findChildren<PresenceOutline *>();
    EXPECT_TRUE(
        std::ranges::any_of(outlines, [](const PresenceOutline *outline) { return outline->names() == "noe"; }));
    EXPECT_EQ(Drive::find<CollaborationToolbarButton>(camilleWindow)->accessibleName(), "Partager. Présents : noe");

    // Camille writes at the end of the same text, and changes the title.
    MarkdownEditorSheet *camilleSheet = camille.openField(description);
    // Camille starts typing once her sheet shows that Noé is in the same text, so the two edits
    // truly overlap.
    Drive::await("the banner over the text", [&] {
        return Drive::find<CollaborationFieldBanner>(camilleSheet)->text().startsWith("noe modifie aussi ce texte.");
    });
    Drive::press(Qt::CTRL | Qt::Key_End);
    Drive::type(" Puis on compare.");
    Teacher::closeField(camilleSheet);
    Drive::replaceText(Drive::find(camille.editor(), "Titre du scénario"), "Les volcans d’Auvergne");
    Drive::await("Camille's face on Noé's share button", [&] {
        return Drive::find<CollaborationToolbarButton>(noeWindow)->accessibleName() == "Partager. Présents : camille";
    });
    // Noé's sheet has stayed open throughout Camille's changes, so they had to reach a text that
    // was being edited.
    Teacher::closeField(noeSheet);
    // And Noé adds to the instructions, which Camille leaves alone.
    noeSheet = noe.openField("Agrandir et modifier : Consignes pour les élèves");
    Drive::press(Qt::CTRL | Qt::Key_End);
    Drive::type(" En silence.");
    Teacher::closeField(noeSheet);

    // The sample sentence with Noé's "Par deux, " in front and Camille's " Puis on compare."
    // behind. If one description had replaced the other, one of the two additions would be
    // missing.
    const QString merged =
        "Par deux, La classe ordonne cinq plateaux-repas, du plus sobre au plus émetteur. Puis on compare.";
    const QString instructions = activityText(SampleScenarios::lesson(), "instructions") + " En silence.";
    const auto converged = [&](const Scenario &scenario) {
        return scenario.name() == "Les volcans d’Auvergne" && activityText(scenario, "description") == merged
               && activityText(scenario, "instructions") == instructions;
    };
    // Title, description and instructions must match in all three places at the same moment. Each
    // poll moves the keyboard between the windows through shown(), which does no harm here because
    // the typing is over.
    Drive::await("both windows and the site to agree", [&] {
        return converged(camille.shown()) && converged(noe.shown()) && converged(Scenario::fromJSON(design().document));
    });
    // Equal texts do not prove that the sending is finished, so the records are asked too. Each
    // workspace holds one record here, hence first().
    Drive::await("nothing left to send", [&] {
        return !camille.workspace().records().first().hasUnsentChanges()
               && !noe.workspace().records().first().hasUnsentChanges();
    });
    // The site keeps the title apart from the document, so it is checked on its own.
    EXPECT_EQ(design().title, "Les volcans d’Auvergne");
}

TEST_F(SharingWalkTest, AViewerReadsAndChangesNothingAndSignedOutCopiesStillOpen)
{
    putLessonOnTheSite();
    invite("noe", "Consultation seule");
    EXPECT_EQ(roleOnSite("noe"), "viewer");

    noe.launch();
    noe.signIn();
    noe.open("Les volcans");
    EditorView *window = noe.editor();
    // Noted before the attempts to write, to compare with the revision after them.
    const qint64 revision = design().revision;
    Drive::await("the banner", [&] { return window->findChild<ReadOnlyBanner *>()->isVisible(); });
    EXPECT_FALSE(Drive::find(window, "Ajouter un moment")->isEnabled());

    const QList<StudioField *> fields = window->findChildren<StudioField *>();
    EXPECT_FALSE(std::ranges::any_of(fields, [](const StudioField *field) {
        // A field with this name may exist but must not be visible, so it is searched for by hand:
        // Drive::find would expect to find one.
        return field->isVisible() && field->accessibleName() == "Titre du scénario";
    }));
    QWidget *expand = Drive::find(window, description);
    EXPECT_FALSE(expand->isEnabled());
    Drive::click(expand);
    EXPECT_FALSE(window->findChild<MarkdownEditorSheet *>());
    // The shortcut that adds a moment, then undo: the keyboard must be refused as well as the
    // disabled buttons.
    Drive::press(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    Drive::press(Qt::CTRL | Qt::Key_Z);
    // Nothing announces that no change was sent. A fixed pause gives an unwanted upload time to
    // reach the site before the revision is compared.
    QTest::qWait(1500);
    EXPECT_EQ(noe.shown(), Scenario::fromJSON(design().document));
    EXPECT_EQ(noe.shown().moments().size(), SampleScenarios::lesson().moments().size());
    EXPECT_EQ(design().revision, revision);
    EXPECT_EQ(design().title, "Les volcans");

    // Signed out, and after a restart, Camille still opens her copy, and her edit waits for the account.
    camille.signOut();
    // After the restart no document is open, so the file is reached through the launch window's
    // menu.
    camille.launch();
    AppTest::chooseCommand(Drive::window<LaunchView>(), "Fichier", "Ouvrir un fichier récent");
    Drive::chooseMenuItem("Les volcans");
    EXPECT_EQ(camille.shown().name(), "Les volcans");
    EXPECT_FALSE(camille.app->account().networkAvailable());
    Drive::replaceText(Drive::find(camille.editor(), "Titre du scénario"), "Les volcans, hors ligne");
    Drive::await("the staged edit",
                 [&] { return camille.workspace().records().first().local.name() == "Les volcans, hors ligne"; });
    // The new title is in Camille's record, but the site keeps the old one while she is signed
    // out.
    EXPECT_EQ(design().title, "Les volcans");
}

TEST_F(SharingWalkTest, EditsThatAViewerMayNoLongerSendAreKeptBesideAndTheShareIsLeft)
{
    putLessonOnTheSite();
    invite("noe", "Peut modifier");
    noe.launch();
    noe.signIn();
    noe.open("Les volcans");
    // Noted now, because the file changes its name with the title and must later be found under
    // this first path again.
    const QString noeFile = noe.editor()->document().file()->path();

    // Noé edits signed out, while Camille makes her a viewer.
    noe.signOut();
    Drive::replaceText(Drive::find(noe.editor(), "Titre du scénario"), "Les volcans de Noé");
    // The edit must be in the record before the role changes, so that reconnecting finds something
    // it may no longer send.
    Drive::await("the staged edit", [&] { return noe.workspace().records().first().hasUnsentChanges(); });
    ScenarioShareSheet *sheet = camille.openShareSheet();
    Drive::click(Drive::find<SegmentedControl>(sheet, "Rôle de noe"), "Consultation seule");
    Drive::await("the new role", [&] { return roleOnSite("noe") == "viewer"; });
    Drive::press(Qt::Key_Escape);

    noe.reconnect();
    // The row is looked up at each poll, as the library may change while the account synchronises.
    Drive::await("the conflict", [&] {
        return Drive::labels(noe.row<SiteLocalRow>("Les volcans de Noé")).contains("Conflit à examiner");
    });
    EXPECT_EQ(design().title, "Les volcans");
    Drive::click(noe.row<SiteLocalRow>("Les volcans de Noé"), "Examiner");
    auto *review = Drive::window<SiteConflictView>();
    Drive::click(review, "Conserver les deux versions");
    Drive::await("the review closed", [] { return !Drive::visibleWindow<SiteConflictView>(); });

    // Keeping both versions turns one record into two: the shared one takes the site's version
    // again, and a new one after it holds Noé's.
    ASSERT_EQ(noe.workspace().records().size(), 2);
    // Both records are copied by value, so their identifiers can still be looked up after the
    // share is left and its record is gone.
    const SiteSyncRecord shared = noe.workspace().records().first();
    const SiteSyncRecord copy = noe.workspace().records().last();
    EXPECT_EQ(shared.local.name(), "Les volcans");
    EXPECT_EQ(shared.status(), SiteSyncStatus::Synchronized);
    // readOnly may be unset, and that counts as writable here, so the test demands an explicit
    // true.
    EXPECT_TRUE(shared.readOnly.value_or(false));
    EXPECT_EQ(copy.local.name(), "Les volcans de Noé — copie Mac");
    // Without a remote identifier the copy is not tied to any design on the site, so its row
    // reports changes that wait.
    EXPECT_FALSE(copy.remoteID);
    EXPECT_TRUE(
        Drive::labels(noe.row<SiteLocalRow>("Les volcans de Noé — copie Mac")).contains("Modifications en attente"));
    // The file follows the title: it is renamed with Noé's title, then back with the site's.
    Drive::await("the site's version in the window",
                 [&] { return QFile::exists(noeFile) && savedAt(noeFile).name() == "Les volcans"; });
    EXPECT_EQ(design().title, "Les volcans");

    // Leaving the share closes its window and trashes its file; the copy stays, and Camille keeps her scenario.
    const qsizetype trashedBefore = trashed("Les volcans");
    // The answer is the title of the confirmation, a line break and the message. The message
    // passes through Platform::wording, as its words depend on the platform.
    EXPECT_EQ(Teacher::remove(noe.row<SiteLocalRow>("Les volcans"), "Quitter le partage"),
              "Quitter ce scénario partagé ?\n" + Platform::wording(SiteLibraryView::leaveWarning));
    Drive::await("the share left", [&] { return roleOnSite("noe").isEmpty(); });
    Drive::await("the record gone", [&] { return !noe.workspace().record(shared.id); });
    Drive::await("its window closed", [&] {
        // Looks for the path instead of counting documents. A document may have no file, hence the
        // test before the path is read.
        return std::ranges::none_of(noe.app->documents().documents(), [&](const auto &document) {
            return document->file() && document->file()->path() == noeFile;
        });
    });
    EXPECT_FALSE(QFile::exists(noeFile));
    // The copy's name also begins with "Les volcans", so a rise of exactly 1 shows too that its
    // file was not put in the trash.
    EXPECT_EQ(trashed("Les volcans"), trashedBefore + 1);
    EXPECT_TRUE(noe.workspace().record(copy.id));
    // One design: leaving has not deleted Camille's, and the copy was not uploaded.
    EXPECT_EQ(site.designs().size(), 1);
    EXPECT_EQ(camille.shown().name(), "Les volcans");
}

TEST_F(SharingWalkTest, ScenariosDeletedByTheirOwnerLeaveOtherLibrariesUnlessEditsAwait)
{
    putLessonOnTheSite();
    invite("noe", "Peut modifier");
    // The path is taken while the volcanoes are still the document opened last; after the next
    // create, editor() returns the debate.
    const QString volcanoes = camille.editor()->document().file()->path();
    camille.create("Le débat");
    Drive::await("the second upload", [&] { return site.designs().size() == 2; });
    // The same call as before, but it now shares the debate, whose window is the newest.
    invite("noe", "Peut modifier");
    noe.launch();
    noe.signIn();
    noe.open("Les volcans");
    const QString noeVolcanoes = noe.editor()->document().file()->path();
    noe.open("Le débat");
    const QString noeDebate = noe.editor()->document().file()->path();
    // Taken before either teacher's file goes, so that one count covers both.
    const qsizetype trashedBefore = trashed("Les volcans");

    // Noé goes on writing the debate signed out, while Camille deletes both.
    noe.signOut();
    Drive::replaceText(Drive::find(noe.editor(), "Titre du scénario"), "Le débat mouvant");
    // The debate was opened second, so its record is the last.
    Drive::await("the staged edit", [&] { return noe.workspace().records().last().hasUnsentChanges(); });
    EXPECT_EQ(Teacher::remove(camille.row<SiteLocalRow>("Les volcans"), "Supprimer"),
              "Supprimer ce scénario ?\n"
                  + Platform::wording("Il sera définitivement supprimé de ce Mac et de votre compte 127.0.0.1."));
    // Waits for the list to fall from two designs to one before the second removal starts.
    Drive::await("the first deletion", [&] { return site.designs().size() == 1; });
    (void)Teacher::remove(camille.row<SiteLocalRow>("Le débat"), "Supprimer");
    Drive::await("the deletions on the site", [&] { return site.designs().isEmpty(); });
    Drive::await("Camille's windows closed", [&] { return camille.app->documents().documents().isEmpty(); });
    EXPECT_TRUE(camille.workspace().records().isEmpty());
    EXPECT_FALSE(QFile::exists(volcanoes));

    // Back on the site, Noé's untouched copy goes with its window and its file; the edited one stays, flagged.
    noe.reconnect();
    // Two records become one: the volcanoes held no unsent edit, while the debate did and is kept.
    Drive::await("the untouched copy forgotten", [&] { return noe.workspace().records().size() == 1; });
    Drive::await("its window closed", [&] { return noe.app->documents().documents().size() == 1; });
    EXPECT_FALSE(QFile::exists(noeVolcanoes));
    // The files of the debate begin with another name, so they do not enter this count.
    EXPECT_EQ(trashed("Les volcans"), trashedBefore + 2) << "Camille's file and Noé's";
    const SiteSyncRecord flagged = noe.workspace().records().first();
    EXPECT_TRUE(flagged.remoteMissing);
    EXPECT_EQ(noe.shown().name(), "Le débat mouvant");
    EXPECT_TRUE(QFile::exists(noeDebate));
    SiteLocalRow *row = noe.row<SiteLocalRow>("Le débat mouvant");
    EXPECT_TRUE(Drive::labels(row).contains("Supprimé sur le site"));

    Drive::click(row, "Conserver une copie");
    // The flagged document stays open beside its copy, which makes two.
    Drive::await("the copy opened", [&] { return noe.app->documents().documents().size() == 2; });
    ASSERT_EQ(noe.workspace().records().size(), 2);
    const SiteSyncRecord copy = noe.workspace().records().last();
    EXPECT_FALSE(copy.remoteID);
    EXPECT_EQ(copy.local.name(), "Le débat mouvant");
    EXPECT_EQ(noe.shown().name(), "Le débat mouvant");
    // Looked up by identifier: making the copy neither removes the first record nor clears its
    // flag.
    EXPECT_TRUE(noe.workspace().record(flagged.id)->remoteMissing);
}
