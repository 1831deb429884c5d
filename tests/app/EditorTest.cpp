/*
 * Drives whole editor windows through clicks, keys, menus and file choosers, then checks the
 * scenario in the document, the files written and what the widgets show. A test launches a window
 * on a sample scenario with the helpers of AppTest, acts on it with Drive, and compares shown() or
 * savedAt() with an expected scenario. The undo history, the read-only state and the current pane
 * carry over from one step to the next, so the steps within a test can't be reordered freely.
 * Buttons and menu items are found by their French text, so rewording one in the application
 * breaks the lookup here.
 */
#include "app/AppTest.h"
#include "app/LaunchView.h"
#include "app/editor/MomentList.h"
#include "discovery/TemplateLibrary.h"
#include "interchange/views/ScenarioExportView.h"
#include "site/account/SiteAuthError.h"
#include "site/account/views/ScenarioShareSheet.h"
#include "site/sync/views/CollaborationToolbarButton.h"
#include "site/sync/views/PresenceViews.h"
#include "site/sync/views/ReadOnlyBanner.h"
#include "ui/Sheet.h"
#include "ui/markdown/MarkdownEditorSheet.h"
#include "ui/markdown/MarkdownTextView.h"
#include "ui/markdown/MathAssistant.h"

#include <QTextBlock>

namespace {

// Holds no state of its own: each helper looks the editor and its widgets up afresh, so it acts on
// whichever window editor() or shown() stands for at that moment.
struct EditorTest : AppTest
{
    // visualRect() answers in viewport coordinates, so the click is sent to the viewport and not
    // to the list around it. The row must exist, as the index is used unchecked.
    void clickMoment(int row, Qt::MouseButton button = Qt::LeftButton) const
    {
        auto *list = Drive::find<MomentList>(editor());
        Drive::click(list->viewport(), list->visualRect(list->model()->index(row, 0)).center(), button);
    }

    // Titles come from the model in row order, so rows scrolled out of sight count too.
    [[nodiscard]] QStringList sidebarMoments() const
    {
        const QAbstractItemModel *model = Drive::find<MomentList>(editor())->model();
        QStringList titles;
        for (int row = 0; row < model->rowCount(); ++row)
            titles.append(model->index(row, 0).data().toString());
        return titles;
    }

    // Polls the scenario instead of reading it once, so a layout that lands a little after the
    // click still counts. False means that it never came.
    [[nodiscard]] bool awaitLayout(const QString &layout) const
    {
        return Drive::waitUntil([&] { return shown().meta()["boardLayout"] == JSONValue(layout); });
    }

    // Stops once the file is chosen. A confirmation or an error that follows is left for the
    // caller to answer, since a blank scenario is replaced without a question.
    void importFile(const QByteArray &bytes) const
    {
        chooseCommand(editor(), "Scénario", "Importer un scénario…");
        Drive::chooseFile(elsewhere.write("import.json", bytes));
    }

    // Reads the document and not the text view, so a difference here proves that an edit reached
    // the scenario. The scenario needs a first moment with at least one activity.
    [[nodiscard]] QString instructions() const { return shown().moments()[0].activities()[0]["instructions"]; }

    /// Types at the end of the first block of the text, over to the next block and back across the break, then
    /// undoes and redoes each key.
    void typeAndUndoInTheFieldsEditor(const QString &initial)
    {
        preferences.setValue("markdownEditorLayout", "write");
        launchOn(SampleScenarios::withActivityValue(titled("Plan", SampleScenarios::lesson()), "a0", "instructions",
                                                    initial));
        Drive::click(editor(), "Agrandir et modifier : Consignes pour les élèves");
        // The length of a QTextBlock counts its separator, so the caret goes to position + length
        // - 1, just before the break. For "Soit" that is 0 + 5 - 1 = 4, the end of the text.
        auto *view = Drive::find<MarkdownTextView>(Drive::window<MarkdownEditorSheet>());
        const QTextBlock first = view->document()->firstBlock();
        view->select({first.position() + first.length() - 1, 0});

        // Entry 0 is the initial text and entry n the text after the nth recorded key. Six keys
        // are recorded, which makes seven entries; the right arrow changes nothing and is pressed
        // outside the lambda.
        QStringList history{instructions()};
        const auto key = [&](Qt::Key key) {
            Drive::press(key);
            EXPECT_NE(instructions(), history.last()) << "key " << history.size();
            history.append(instructions());
        };
        key(Qt::Key_X);
        key(Qt::Key_Y);
        // Where there is a second block, this crosses into it: z lands after the break, the first
        // Backspace removes z, and the second removes the break itself. In a single block the
        // arrow has nowhere to go, so the second Backspace removes y.
        Drive::press(Qt::Key_Right);
        key(Qt::Key_Z);
        key(Qt::Key_Backspace);
        key(Qt::Key_Backspace);
        key(Qt::Key_W);

        // The window's undo takes each key back; the text's own, while it has it, a run of typing at once, as the
        // platform's text views do.
        const bool eachKey = !view->isUndoRedoEnabled();
        EXPECT_EQ(eachKey, initial.size() > 10'000);
        // Goes through the history in either direction, one key press per step. It also stops as
        // soon as the target text is reached, because an undo that takes back a run of typing
        // needs fewer presses than there are entries. Only when each key is its own step must
        // every text in between match too.
        const auto walk = [&](QKeyCombination keys, qsizetype from, qsizetype to) {
            for (qsizetype step = from; step != to && instructions() != history[to];) {
                Drive::press(keys);
                step += from < to ? 1 : -1;
                if (eachKey) {
                    // Comparing inside EXPECT_TRUE keeps a failure from printing two texts that
                    // may run to 120,000 characters; the message gives the step, the matching
                    // entry and the size instead.
                    EXPECT_TRUE(instructions() == history[step])
                        << "step " << step << " got " << history.indexOf(instructions()) << " "
                        << instructions().size();
                }
            }
            EXPECT_TRUE(instructions() == history[to]);
        };
        walk(Qt::CTRL | Qt::Key_Z, history.size() - 1, 0);
        walk(Qt::CTRL | Qt::SHIFT | Qt::Key_Z, 0, history.size() - 1);
        EXPECT_TRUE(view->text() == history.last());
    }
};

}

// Were the title field focused at launch, the typed x would end up in the name and the scenario
// would no longer equal the one opened.
TEST_F(EditorTest, NoFieldIsBeingEditedWhenAWindowOpens)
{
    EditorView *window = launchOn(titled("Plan"));
    Drive::type("x");
    EXPECT_EQ(QApplication::focusWidget(), window);
    EXPECT_EQ(shown(), titled("Plan"));
}

TEST_F(EditorTest, TabGoesFromControlToControlAndNeverStopsOnTheAreaThatScrollsThem)
{
    EditorView *window = launchOn(titled("Plan"));
    for (const StudioPane pane :
         {StudioPane::Board, StudioPane::Settings, StudioPane::Analysis, StudioPane::Chronology}) {
        // The pane is left to settle before its tab stops are collected, so that they belong to
        // the pane just entered.
        window->state().enter(pane);
        Drive::settle();
        EXPECT_EQ(Drive::silentTabStops(), QStringList{});
    }
}

TEST_F(EditorTest, MomentsAreAddedRevealedAndDeletedFromTheSidebar)
{
    EditorView *window = launchOn(Scenario::blank(), {"--pane=analysis"});
    EXPECT_TRUE(Drive::labels(window).contains("Aucun moment"));
    QStringList revealed;
    // The request to reveal a moment is emptied again once served, which the wait further down
    // checks. The observer therefore skips empty values and keeps just the ids, in order.
    window->state().focusMoment().observe(window, [&](const std::optional<QString> &id) {
        if (id)
            revealed.append(*id);
    });

    Drive::click(window, "Ajouter un moment");
    EXPECT_EQ(window->state().pane().get(), StudioPane::Board);
    // The first reveal has to be recorded before the shortcut adds a second moment, or the order
    // of the ids would not be certain.
    ASSERT_TRUE(Drive::waitUntil([&] { return revealed.size() == 1; }));
    Drive::press(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    clickMoment(0);
    const QList<Moment> moments = shown().moments();
    // Adding two moments and then clicking the first gives three reveals: first, second, first.
    // Clicking a moment that was already revealed counts again.
    EXPECT_EQ(revealed, (QStringList{moments[0].id(), moments[1].id(), moments[0].id()}));
    EXPECT_TRUE(Drive::waitUntil([&] { return !window->state().focusMoment().get(); }));
    EXPECT_FALSE(Drive::labels(window).contains("Aucun moment"));

    clickMoment(0, Qt::RightButton);
    Drive::chooseMenuItem("Supprimer le moment…");
    answer("Annuler");
    EXPECT_EQ(sidebarMoments(), (QStringList{"Moment 1", "Moment 2"}));
    clickMoment(0, Qt::RightButton);
    Drive::chooseMenuItem("Supprimer le moment…");
    answer("Supprimer");
    EXPECT_EQ(sidebarMoments(), QStringList{"Moment 2"});
    Drive::press(Qt::CTRL | Qt::Key_Z);
    // Compares whole moments, so the undo has to bring back the id and the contents of the deleted
    // one, in its old place, and not just its title.
    EXPECT_EQ(shown().moments(), moments);
}

TEST_F(EditorTest, FiguresFollowTheScenario)
{
    EditorView *window = launchOn(SampleScenarios::generated(2));
    // Writes to the document directly, so the labels can be right only if they observe the
    // scenario. With 57.5 minutes set on one of the two activities, a total of 67.5 leaves 10 for
    // the other.
    window->document().scenario().set(SampleScenarios::withActivityValue(shown(), "a0", "duration", 57.5));
    for (const char *text : {"67,5 min · 2 activités", "67,5 min", "1 moments", "2 activités"})
        EXPECT_TRUE(Drive::labels(window).contains(text)) << text;
}

TEST_F(EditorTest, LayoutAndIntentionsAreUndoableEditsOfTheScenario)
{
    EditorView *window = launchOn(titled("Plan"));
    Drive::click(window, "Colonnes");
    // A new scenario is already in columns, and choosing the layout in force must not leave an
    // undo step.
    EXPECT_FALSE(window->document().history().canUndo());
    Drive::click(window, "Liste");
    EXPECT_TRUE(awaitLayout("list"));

    Drive::click(window, "Analyse");
    Drive::press(Qt::CTRL | Qt::Key_QuoteDbl);
    EXPECT_TRUE(awaitLayout("grid"));
    Drive::click(window, "Intentions");
    EXPECT_EQ(shown().fields["intentionsCollapsed"], JSONValue(true));

    // The first undo shows the intentions again and the second turns the grid back into the list,
    // so opening the analysis took no step of its own. The button is checked when the intentions
    // are visible, the opposite of intentionsCollapsed. The single redo then brings back the grid.
    Drive::press(Qt::CTRL | Qt::Key_Z);
    chooseCommand(window, "Édition", "Annuler");
    EXPECT_TRUE(Drive::find<QAbstractButton>(window, "Intentions")->isChecked());
    EXPECT_TRUE(Drive::find<QAbstractButton>(window, "Liste")->isChecked());
    Drive::press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_TRUE(Drive::find<QAbstractButton>(window, "Grille")->isChecked());
}

TEST_F(EditorTest, TheAssistantIsNeverShownTwice)
{
    EditorState &state = launchOn(titled("Plan"))->state();
    Drive::press(Qt::CTRL | Qt::ALT | Qt::Key_I);
    EXPECT_TRUE(state.showAssistant().get());

    Drive::click(editor(), "Chronologie");
    // Moving down from the chronology selects the assistant's own pane, and the side panel must
    // close at that moment. The same shortcut then leaves the pane for the board instead of
    // opening the panel beside it.
    Drive::press(Qt::Key_Down);
    EXPECT_EQ(state.pane().get(), StudioPane::Assistant);
    EXPECT_FALSE(state.showAssistant().get());
    Drive::press(Qt::CTRL | Qt::ALT | Qt::Key_I);
    EXPECT_EQ(state.pane().get(), StudioPane::Board);
}

TEST_F(EditorTest, ASearchTakesThePlaceOfTheSections)
{
    auto *list = Drive::find<MomentList>(launchOn(titled("Plan")));
    Drive::press(Qt::CTRL | Qt::ALT | Qt::Key_F);
    // One character is enough to hide the moments, and emptying the search brings the list back.
    Drive::type("v");
    EXPECT_FALSE(list->isVisible());
    Drive::press(Qt::Key_Backspace);
    EXPECT_TRUE(list->isVisible());
}

TEST_F(EditorTest, AnImportReplacesAfterConfirmationAndBringsNoHiddenKey)
{
    launchOn(Scenario::blank());
    // The imported bytes carry an identity. Both the scenario shown and the file autosaved
    // afterwards must equal the plain scenario, so the key is dropped on the way in and not merely
    // hidden.
    importFile(ScenarioDocument::data(titled("Plan"), someIdentity, true));
    EXPECT_EQ(shown(), titled("Plan"));
    editor()->document().autosave();
    EXPECT_EQ(savedAt(plan), titled("Plan"));

    // An empty array is valid JSON but no scenario, so the import ends in a message and the open
    // scenario stays.
    importFile("[]");
    EXPECT_TRUE(answer("Fermer").startsWith("Trevalune\n"));
    importFile(fileOf(titled("Autre")));
    answer("Annuler");
    EXPECT_EQ(shown(), titled("Plan"));
    importFile(fileOf(titled("Autre")));
    EXPECT_TRUE(answer("Remplacer").startsWith("Remplacer le scénario ouvert ?"));
    EXPECT_EQ(shown(), titled("Autre"));
    // The replacement is one undo step: a single undo restores the previous scenario whole.
    chooseCommand(editor(), "Édition", "Annuler");
    EXPECT_EQ(shown(), titled("Plan"));
}

TEST_F(EditorTest, AnExportWritesTheChosenFileWithoutTheHiddenKeys)
{
    // The opened file holds an identity, so equality with the plain scenario shows that the export
    // left it out.
    launch({folder.write("Plan.json", fileOf(titled("Plan"), someIdentity))});
    Drive::click(editor(), "Exporter");
    Drive::click(Drive::window<Sheet>(), "Exporter…");
    Drive::chooseFile(elsewhere.path("export.json"));
    EXPECT_EQ(savedAt(elsewhere.path("export.json")), titled("Plan"));
}

TEST_F(EditorTest, EveryButtonOfTheToolbarDoesItsJob)
{
    EditorView *window = launchOn(titled("Plan"));
    Drive::click(window, "Intentions");
    EXPECT_EQ(shown().fields["intentionsCollapsed"], JSONValue(true));
    // Each window is closed before the next button is clicked, so that it doesn't stand in the way
    // of the toolbar.
    Drive::click(window, "Modèles");
    Drive::click(Drive::window<TemplateLibrary>(), "Annuler");
    Drive::click(window, "Exporter");
    Drive::click(Drive::window<ScenarioExportView>(), "Fermer");

    Drive::click(window, "Importer");
    Drive::chooseFile(elsewhere.write("import.json", fileOf(titled("Autre"))));
    EXPECT_TRUE(answer("Remplacer").startsWith("Remplacer le scénario ouvert ?"));
    EXPECT_EQ(shown(), titled("Autre"));

    Drive::click(window, "Mon compte");
    Drive::await("the account window", [] {
        const QWidget *active = QApplication::activeWindow();
        return active && active->windowTitle() == "Mon compte et mes scénarios";
    });
    // Looking the launch window up is itself the check, which is why the result is discarded.
    Drive::click(window, "Accueil");
    (void)Drive::window<LaunchView>();
}

TEST_F(EditorTest, AReadOnlyWindowChangesOnlyItsViewState)
{
    EditorView *window = launchOn(titled("Avant"));
    // Leaves an undo step behind, so that Ctrl+Z has something to take back: if it still worked,
    // the name would return to "Avant".
    retitle("Plan");
    Drive::click(window, "Assistant IA");
    window->document().setReadOnly(true);
    EXPECT_EQ(window->state().pane().get(), StudioPane::Board);
    EXPECT_TRUE(Drive::find<ReadOnlyBanner>(window)->isVisible());

    // The three shortcuts would undo, add a moment and show the assistant. The comparison with the
    // unchanged scenario covers the first two, and showAssistant() the third.
    for (const QKeyCombination keys :
         {Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::SHIFT | Qt::Key_N, Qt::CTRL | Qt::ALT | Qt::Key_I})
        Drive::press(keys);
    for (const char *name : {"Modèles", "Importer", "Assistant IA", "Ajouter un moment"})
        EXPECT_FALSE(Drive::find(window, name)->isEnabled()) << name;
    importFile(fileOf(titled("Autre")));
    EXPECT_TRUE(answer("Fermer").contains("il ne peut pas être remplacé"));
    EXPECT_FALSE(window->state().showAssistant().get());
    EXPECT_EQ(shown(), titled("Plan"));

    // The layout stays changeable although it is kept in the scenario's metadata.
    Drive::click(editor(), "Grille");
    EXPECT_TRUE(awaitLayout("grid"));
}

TEST_F(EditorTest, MenusActOnTheirOwnWindow)
{
    EditorView *first = launchOn(titled("Plan"));
    retitle("Copié");
    chooseCommand(first, "Édition", "Tout sélectionner");
    // Cutting puts "Copié" on the clipboard and empties the title of the first window, which gives
    // the paste below something to prove.
    chooseCommand(first, "Édition", "Couper");
    EXPECT_EQ(shown().name(), "");

    app->present({elsewhere.write("Autre.json", fileOf(titled("Autre")))});
    // Clearing the title also leaves its field ready for the paste. From here on editor() and
    // shown() stand for the second window.
    retitle("");
    chooseCommand(editor(), "Édition", "Coller");
    Drive::press(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    EXPECT_EQ(shown().name(), "Copié");
    // The sample has two moments and the shortcut adds one. The first window must still equal the
    // sample with an empty title, so neither the paste nor the new moment went there.
    EXPECT_EQ(shown().moments().size(), 3);
    EXPECT_EQ(first->document().scenario().get(), titled(""));

    Drive::press(Qt::CTRL | Qt::SHIFT | Qt::Key_M);
    // Leaving out the first letter lets the title match with or without a capital M.
    EXPECT_TRUE(Drive::window<Sheet>()->windowTitle().contains("odèle"));
}

TEST_F(EditorTest, TheFormulaKeysWriteAFormulaInATextAndOpenTheTemplatesElsewhere)
{
    preferences.setValue("markdownEditorLayout", "write");
    const auto instructions = [this] { return shown().moments()[0].activities()[0]["instructions"]; };
    launchOn(SampleScenarios::withActivityValue(titled("Plan", SampleScenarios::lesson()), "a0", "instructions",
                                                "Soit\u00A0:"));
    Drive::click(editor(), "Agrandir et modifier : Consignes pour les élèves");
    auto *sheet = Drive::window<MarkdownEditorSheet>();
    // The caret starts at the end, so one step left puts t between the no-break space and the
    // colon. End and a space then give "Soit t: ", and the formula x is added as $x$.
    Drive::press(Qt::Key_Left);
    Drive::type("t");
    Drive::press(Qt::Key_End);
    Drive::type(" ");
    Drive::press(Qt::CTRL | Qt::SHIFT | Qt::Key_M);
    EXPECT_TRUE(Drive::window<MathAssistant>()->isVisible());
    Drive::type("x\n");
    // The assistant must be gone before the text is read, since the formula is written when it
    // closes.
    Drive::await("the text to have the keyboard", [] { return !Drive::visibleWindow<MathAssistant>(); });
    EXPECT_EQ(instructions(), "Soit\u00A0t: $x$");
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    EXPECT_EQ(std::ranges::count_if(windows, [](QWidget *window) { return qobject_cast<Sheet *>(window); }), 1)
        << "The templates stay closed.";

    Drive::click(sheet, "Terminé");
    Drive::await("the editor to close", [] { return !Drive::visibleWindow<MarkdownEditorSheet>(); });
    // With no text being edited any more, the same keys open the templates.
    Drive::press(Qt::CTRL | Qt::SHIFT | Qt::Key_M);
    EXPECT_TRUE(Drive::window<Sheet>()->windowTitle().contains("odèle"));
}

// The recorded texts are Soit, Soitx, Soitxy, Soitxyz, Soitxy, Soitx and Soitxw.
TEST_F(EditorTest, UndoAndRedoInAFieldsEditorGoBackAndForthThroughWhatWasTyped)
{
    typeAndUndoInTheFieldsEditor("Soit");
}

TEST_F(EditorTest, EachKeyIsOneUndoStepInAFieldsEditorHoldingAVeryLongLine)
{
    // A line so long that its editor holds it in blocks and leaves undo to the window.
    const QString line = QString("mot ").repeated(4'000) + "fin";
    typeAndUndoInTheFieldsEditor(line);
    // The line has 16,003 characters, and its first block ends before the space at index 3,999.
    // The second Backspace removes that space, so the result skips one character and holds xyw in
    // its place.
    EXPECT_TRUE(instructions() == line.first(4'000 - 1) + "xyw" + line.mid(4'000));
}

TEST_F(EditorTest, EachKeyIsOneUndoStepInAFieldsEditorHoldingAVeryLongText)
{
    // Long enough for the editor to tell the comparisons where the two versions that each key leaves differ.
    const QString text = QString("x y ").repeated(30'000);
    typeAndUndoInTheFieldsEditor(text);
    EXPECT_TRUE(instructions() == text.first(4'000 - 1) + "xyw" + text.mid(4'000));
}

TEST_F(EditorTest, TheCollaborationDemonstrationShowsWhereTheCoEditorsAre)
{
    EditorView *window = launchOn(titled("Plan", SampleScenarios::lesson()), {"--collaboration-demo"});
    EXPECT_EQ(Drive::find<CollaborationToolbarButton>(window)->accessibleName(),
              "Partager. Présents : Camille Martin et Yanis Moreau");
    EXPECT_EQ(Drive::find<FieldPresence>(window)->text(), "Camille Martin écrit…");
    QStringList outlined;
    for (const PresenceOutline *outline : window->findChildren<PresenceOutline *>())
        if (!outline->names().isEmpty())
            outlined.append(outline->names());
    // findChildren() follows the widget tree, so sorting keeps the check independent of the
    // layout. Outlines without a name are those of fields where nobody is.
    outlined.sort();
    EXPECT_EQ(outlined, (QStringList{"Camille Martin", "Yanis Moreau"}));

    Drive::click(window, "Agrandir et modifier : Description de l’activité");
    auto *sheet = Drive::window<MarkdownEditorSheet>();
    EXPECT_TRUE(
        Drive::find<CollaborationFieldBanner>(sheet)->text().startsWith("Camille Martin modifie aussi ce texte."));
    Drive::click(sheet, "Terminé");
    Drive::await("the editor to close", [] { return !Drive::visibleWindow<MarkdownEditorSheet>(); });
}

TEST_F(EditorTest, TheShareButtonOpensTheShareSheetWhichTellsWhyThisBuildCannotShare)
{
    EditorView *window = launchOn(titled("Plan"), {"--collaboration-demo"});
    Drive::click(Drive::find<CollaborationToolbarButton>(window));
    auto *sheet = Drive::window<ScenarioShareSheet>();
    // Taking the message from SiteAuthError lets its wording change without breaking the test.
    EXPECT_TRUE(Drive::labels(sheet).contains(SiteAuthError::text(SiteAuthError::NoSite)));
    Drive::press(Qt::Key_Escape);
    EXPECT_TRUE(Drive::waitUntil([] { return Drive::visibleWindow<ScenarioShareSheet>() == nullptr; }));
}
