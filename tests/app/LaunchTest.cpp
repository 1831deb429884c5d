/*
 * Covers the ways into the application: command-line options, the rows of the launch window, the
 * start screen of a new editor, the recent files and imports. The outcome depends on whether a
 * scenario folder is known. With one, a new or imported scenario gets a file there named after its
 * title; after forgetFolder, a file dialog asks for a folder and cancelling it leaves the document
 * without one. Tests therefore check the editor's document and the folder's listing together. Disk
 * faults are simulated to show that a failed write is reported and spares the source.
 */
#include "app/AppTest.h"
#include "app/LaunchView.h"
#include "assistant/views/AISettingsSheet.h"
#include "site/account/views/SiteAccountView.h"
#include "support/DiskFaults.h"
#include "ui/Sheet.h"
#include "ui/StudioStyle.h"

#include <QFileDialog>

namespace {

struct LaunchTest : AppTest
{
    static void chooseRow(const QString &row) { Drive::click(Drive::window<LaunchView>(), row); }

    // The dialog is fetched just to be sure it is there, so that Escape reaches it and not the
    // window beneath.
    static void cancelFileDialog()
    {
        (void)Drive::window<QFileDialog>();
        Drive::press(Qt::Key_Escape);
    }

    // Compares the whole listing, order included, so a leftover file under an old name fails as
    // surely as a missing one.
    [[nodiscard]] bool awaitFiles(const QStringList &names) const
    {
        return Drive::waitUntil([&] { return folder.entries() == names; });
    }
};

}

TEST(LaunchOptions, OnlyExactOptionsCount)
{
    // The first --pane option decides alone. With analysis then board the result is Analysis; with
    // Board then board the capital makes the first one unknown, and the valid second one is not
    // used instead. The assistant is a pane but not an accepted value.
    const std::pair<QStringList, std::optional<StudioPane>> panes[] = {
        {{"--pane=analysis", "--pane=board"}, StudioPane::Analysis},
        {{"--pane=Board", "--pane=board"}, std::nullopt},
        {{"--pane=assistant"}, std::nullopt},
    };
    for (const auto &[arguments, pane] : panes)
        EXPECT_EQ(LaunchOptions::parse(arguments).pane, pane);

    // Three near misses of --dark, which must neither force dark mode nor be taken for files. The
    // relative name is resolved against the current directory, and the URL is decoded, %20
    // becoming a space.
    const LaunchOptions options = LaunchOptions::parse({"--Dark", "-dark", "--dark=1", "a.json", "file:///b%20c.md"});
    EXPECT_FALSE(options.forcedDark);
    EXPECT_EQ(options.files, (QStringList{QDir::current().filePath("a.json"), "/b c.md"}));
}

TEST_F(LaunchTest, TheKeyboardStartsOnTheFirstRow)
{
    launch();
    (void)Drive::window<LaunchView>();
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Créer un scénario");
    Drive::press(Qt::Key_Return);
    EXPECT_EQ(editor()->state().pane().get(), StudioPane::Board);

    // A new window's start screen too. Entered, its scenario moves into a file of the folder, in a window of its own.
    Drive::press(Qt::CTRL | Qt::Key_N);
    // A QPointer turns null when its window is destroyed, which is how the wait below sees the
    // start window go.
    const QPointer created = editor();
    ASSERT_FALSE(created->state().isStarted());
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Créer un scénario");
    Drive::press(Qt::Key_Return);
    EXPECT_TRUE(Drive::waitUntil([&] { return !created; }));
    // The first scenario already took the name without a number, so this one gets 2.
    EXPECT_EQ(editor()->document().file()->path(), folder.path("Sans titre 2.json"));
}

TEST_F(LaunchTest, ANewScenarioLivesInAFileThatFollowsItsTitle)
{
    forgetFolder();
    launch();
    chooseRow("Créer un scénario");
    // Answers the request for a folder, which comes up because none is known any more.
    Drive::chooseFile(folder.path());
    EXPECT_EQ(editor()->state().pane().get(), StudioPane::Board);
    EXPECT_FALSE(Drive::visibleWindow<LaunchView>());
    // The file exists and can be read before any edit has been made.
    EXPECT_EQ(savedAt(folder.path("Sans titre.json")).fields["topPanelCollapsed"], JSONValue(false));

    retitle("Fractions 1/2");
    // A slash cannot stand in a file name, so 1/2 becomes 1-2. The listing holds one entry, which
    // shows that the file was renamed and not copied.
    ASSERT_TRUE(awaitFiles({"Fractions 1-2.json"}));
    // The window title follows the file name with its hyphen, not the title as typed.
    EXPECT_EQ(editor()->windowTitle(), "Fractions 1-2 — Trevalune");
    retitle("Décimaux");
    ASSERT_TRUE(awaitFiles({"Décimaux.json"}));

    Drive::press(Qt::CTRL | Qt::Key_Q);
    EXPECT_TRUE(Drive::waitUntil([&] { return hasFinished; }));
    const Scenario saved = savedAt(folder.path("Décimaux.json"));
    // Read after the application has finished, so both the last title and the last name must have
    // survived quitting.
    EXPECT_EQ(saved.name(), "Décimaux");
    EXPECT_EQ(saved.fields["_trevaluneUpload"], JSONValue(true));
}

TEST_F(LaunchTest, CreatingWithTheAssistantOpensOnIt)
{
    launch();
    chooseRow("Créer avec l’IA");
    // The settings sheet comes before the conversation and has to be closed first.
    Drive::click(Drive::window<AISettingsSheet>(), "Terminé");
    EXPECT_EQ(editor()->state().pane().get(), StudioPane::Assistant);
    Drive::click(editor(), "Voir le scénario");
    EXPECT_EQ(editor()->state().pane().get(), StudioPane::Board);
}

TEST_F(LaunchTest, AnImportKeepsItsHiddenKeysInTheFolderButNotWhenUntitled)
{
    const QString source = elsewhere.write("partagé.json", fileOf(titled("Partagé"), someIdentity));
    launch();
    chooseRow("Ouvrir un scénario partagé");
    Drive::chooseFile(source);
    EXPECT_EQ(editor()->document().content().get().syncIdentity, someIdentity);
    // The copy is named after the scenario's title, with a capital, not after the source file.
    EXPECT_EQ(folder.entries(), QStringList{"Partagé.json"});

    forgetFolder();
    Drive::click(editor(), "Accueil");
    chooseRow("Ouvrir un scénario partagé");
    Drive::chooseFile(source);
    // This second dialog asks for a folder; refusing it leaves the import untitled.
    cancelFileDialog();
    // The whole content is compared with one built without a sync identity, so the identity read
    // from the source must be gone.
    EXPECT_EQ(editor()->document().content().get(), (ScenarioDocument{titled("Partagé"), true}));
    EXPECT_FALSE(editor()->document().file());
}

TEST_F(LaunchTest, FailuresAreToldAndLeaveTheLaunchWindowOpen)
{
    // One byte over the limit. The bytes are spaces, not a scenario, yet the message must be about
    // the size.
    const QString huge = elsewhere.write("énorme.json", QByteArray(Scenario::maximumBytes + 1, ' '));
    launch({huge});
    EXPECT_EQ(answer("Fermer"), "Impossible d’ouvrir le scénario\nLe document dépasse 20 Mo.");

    chooseRow("Ouvrir un scénario partagé");
    Drive::chooseFile(huge);
    EXPECT_EQ(answer("Fermer"), "Impossible d’ouvrir le scénario\nLe document dépasse 20 Mo.");

    // The fault lasts as long as this object, so it must outlive the checks below.
    const UnwritableFolder fault(folder.path());
    chooseRow("Créer un scénario");
    EXPECT_TRUE(answer("Fermer").contains("autorisation"));
    EXPECT_TRUE(Drive::visibleWindow<LaunchView>());
    EXPECT_TRUE(app->documents().documents().isEmpty());
}

TEST_F(LaunchTest, AMarkdownFileIsAdoptedAndLeftUntouched)
{
    const QByteArray markdown = "# Les volcans\n\n## 1. Découverte\n\n### 1.1 Lire\n\n- Durée : 15 min\n";
    const QString source = elsewhere.write("volcans.md", markdown);
    // Takes the name the adopted scenario would get, with content that is no scenario. The
    // adoption must step aside to 2 and leave these bytes alone.
    folder.write("Les volcans.json", "déjà là");
    launch({source});
    ASSERT_TRUE(awaitFiles({"Les volcans 2.json", "Les volcans.json"}));
    EXPECT_EQ(app->documents().documents().size(), 1);

    Drive::click(editor(), "Ajouter un moment");
    Drive::press(Qt::CTRL | Qt::Key_S);
    // The Markdown has one numbered moment, so the added one makes two, and they are saved in the
    // adopted copy.
    EXPECT_EQ(savedAt(folder.path("Les volcans 2.json")).moments().size(), 2);
    EXPECT_EQ(Files::read(source), markdown);
    EXPECT_EQ(Files::read(folder.path("Les volcans.json")), "déjà là");
}

TEST_F(LaunchTest, AnAdoptionThatCannotBeWrittenIsToldAndLosesNothing)
{
    const QByteArray markdown = "# Les volcans\n\n## 1. Découverte\n";
    const QString source = elsewhere.write("volcans.md", markdown);
    // Functions rather than ready faults, because a fault begins when its object is made. The
    // shared pointer to void lets two unrelated classes share one list and still destroys each
    // correctly.
    const std::pair<std::function<std::shared_ptr<void>()>, QString> faults[] = {
        {[this] { return std::make_shared<UnwritableFolder>(folder.path()); }, "autorisation"},
        {[] { return std::make_shared<FullDisk>(); }, "plus assez de place"},
    };
    for (const auto &[makeFault, reason] : faults) {
        // Released at the end of each round, so the two faults never overlap.
        const auto fault = makeFault();
        launch({source});
        EXPECT_TRUE(answer("Fermer").contains(reason)) << qPrintable(reason);
        ASSERT_EQ(app->documents().documents().size(), 1);
        // With no copy written, the document stays attached to the Markdown file it came from.
        EXPECT_EQ(editor()->document().file()->path(), source);
        EXPECT_EQ(shown().name(), "Les volcans");
        EXPECT_EQ(folder.entries(), QStringList());
        EXPECT_EQ(Files::read(source), markdown);
    }
}

TEST_F(LaunchTest, AnImportedFileThatCannotBeAdoptedIsSavedOnlyAsJSON)
{
    forgetFolder();
    launch({elsewhere.write("ancien.ldj", fileOf(titled("Ancien")))});
    cancelFileDialog();
    retitle("Revu");
    Drive::press(Qt::CTRL | Qt::Key_S);
    // The imported format can be read but not written, so saving explains what to do and leaves
    // the file as it was.
    EXPECT_EQ(answer("Fermer"),
              "Trevalune\nEnregistrez le scénario importé au format JSON avec Fichier → Enregistrer sous.");

    chooseCommand(editor(), "Fichier", "Enregistrer sous…");
    // The dot is part of the name: .2 must not pass for an extension, and .json is added after it.
    Drive::chooseFile(folder.path("version 1.2"));
    EXPECT_EQ(savedAt(folder.path("version 1.2.json")).name(), "Revu");
    EXPECT_EQ(savedAt(elsewhere.path("ancien.ldj")).name(), "Ancien");
}

TEST_F(LaunchTest, EnteringANewDocumentAdoptsItAndClosesNoOther)
{
    launch();
    chooseCommand(Drive::window<LaunchView>(), "Fichier", "Nouveau");
    const QPointer first = editor();
    Drive::press(Qt::CTRL | Qt::Key_N);
    const QPointer second = editor();

    // The second window was opened last and has the keyboard, so the first is brought forward
    // before the shortcuts.
    Drive::activate(first);
    // Grid layout and new moment: on a start screen neither may act, or the document would count
    // as begun.
    for (const QKeyCombination ignored : {Qt::CTRL | Qt::Key_3, Qt::CTRL | Qt::SHIFT | Qt::Key_N})
        Drive::press(ignored);
    Drive::press(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    Drive::chooseFile(elsewhere.write("x.json", fileOf(titled("Importé"), someIdentity)));

    // The import opens in a window of its own, and both the start screen it came from and the
    // launch window close.
    EXPECT_TRUE(Drive::waitUntil([&] { return !first && !Drive::visibleWindow<LaunchView>(); }));
    EXPECT_TRUE(second && second->isVisible());
    EXPECT_EQ(editor()->document().content().get(), (ScenarioDocument{titled("Importé"), true, false, {}, true}));
    EXPECT_EQ(folder.entries(), QStringList{"Importé.json"});
}

TEST_F(LaunchTest, EveryEditorObeysTheOptions)
{
    launchOn(titled("Plan"), {"--dark", "--pane=analysis", "--assistant"});
    // Opened after the launch, to show that the options hold for later editors and not just the
    // first.
    app->present({elsewhere.write("Autre.json", fileOf(titled("Autre")))});
    EXPECT_TRUE(StudioStyle::isDark(editor()->palette()));
    EXPECT_EQ(editor()->state().pane().get(), StudioPane::Analysis);
    EXPECT_TRUE(editor()->state().showAssistant().get());

    Drive::click(editor(), "Mon compte");
    ASSERT_TRUE(Drive::waitUntil([] {
        const QWidget *active = QApplication::activeWindow();
        return active && active->windowTitle() == "Mon compte et mes scénarios";
    }));
    // Forced dark mode applies to editors; the account window keeps its light palette.
    EXPECT_FALSE(StudioStyle::isDark(QApplication::activeWindow()->palette()));

    launch({"--export", plan});
    const auto *sheet = Drive::window<Sheet>();
    EXPECT_TRUE(sheet->windowTitle().startsWith("Exporter"));
    // Polled because the windows are placed after they are shown. The first condition rules out a
    // parent still at the left edge, where the sheet could look centred by chance.
    EXPECT_TRUE(Drive::waitUntil([sheet] {
        const QWidget *window = sheet->parentWidget();
        return window->x() > 0 && (sheet->geometry().center() - window->geometry().center()).manhattanLength() < 50;
    }));
}

TEST_F(LaunchTest, ARecentFileReopensFromTheMenu)
{
    launchOn(titled("Plan"));
    // A second launch with no file, so the entry must come from the remembered list and not from
    // an open window.
    launch();
    chooseCommand(Drive::window<LaunchView>(), "Fichier", "Ouvrir un fichier récent");
    Drive::chooseMenuItem("Plan");
    EXPECT_EQ(editor()->document().file()->path(), plan);
}

TEST_F(LaunchTest, EveryRowOfTheStartScreensDoesItsJob)
{
    forgetFolder();
    launch();
    chooseRow("Mon compte et mes scénarios");
    Drive::await("the account window", [] {
        const QWidget *active = QApplication::activeWindow();
        return active && active->findChild<SiteAccountView *>();
    });

    // Without a folder, each new document stays in its own window, on what its row leads to.
    const auto startNew = [this](const QString &row) {
        chooseCommand(qobject_cast<QMainWindow *>(QApplication::activeWindow()), "Fichier", "Nouveau");
        EditorView *window = editor();
        EXPECT_FALSE(window->state().isStarted());
        Drive::click(window, row);
        return window;
    };
    EditorView *created = startNew("Créer un scénario");
    cancelFileDialog();
    EXPECT_TRUE(created->state().isStarted());
    // Creating with no folder leads to the settings, whereas with a folder the board is shown.
    EXPECT_EQ(created->state().pane().get(), StudioPane::Settings);

    EditorView *opened = startNew("Ouvrir un scénario partagé");
    Drive::chooseFile(elsewhere.write("partagé.json", fileOf(titled("Partagé"))));
    // Two dialogs follow each other: the first chose the scenario, this one asks for a folder.
    cancelFileDialog();
    EXPECT_EQ(opened->state().pane().get(), StudioPane::Board);
    EXPECT_EQ(opened->document().scenario().get(), titled("Partagé"));

    EditorView *assisted = startNew("Créer avec l’IA");
    // The request for a folder comes before the assistant's settings, so the order of these two
    // lines matters.
    cancelFileDialog();
    Drive::click(Drive::window<AISettingsSheet>(), "Terminé");
    EXPECT_EQ(assisted->state().pane().get(), StudioPane::Assistant);
    EXPECT_TRUE(assisted->document().content().get().startWithAI);
    EXPECT_EQ(app->documents().documents().size(), 3);
}
