/*
 * Drives the board inside a launched editor window and follows its edits through the document to
 * the saved file. A test opens a scenario in the layout under test, works it with mouse and keys,
 * then checks either what the window shows or what the file holds. Undo history is checked as
 * well, since one gesture must leave one step and mere viewing none. The helpers read the window
 * that opening stores, so opening comes first.
 */
#include "BoardDriver.h"
#include "BoardSketch.h"
#include "app/AppTest.h"
#include "app/editor/MomentList.h"
#include "board/BoardEdits.h"
#include "board/drag/DragOverlay.h"
#include "core/FrenchNumber.h"
#include "insights/MomentTimeline.h"
#include "model/ScenarioBindings.h"
#include "model/ScenarioMerge.h"
#include "ui/NumberField.h"
#include "ui/StudioField.h"

#include <QScrollBar>

/// The board in a real editor window, down to the saved file. The parameter is the layout.
class BoardInEditor : public AppTest, public testing::WithParamInterface<const char *>
{
protected:
    /// Large enough for the two ends of a short drag.
    static constexpr QSize largeWindow{1800, 1140};

    // The layout is written into the scenario before the launch, so the window starts in it rather
    // than switching to it. The default argument is evaluated at each call, which gives the
    // running test's own parameter.
    BoardDriver open(Scenario scenario, const QString &layout = GetParam())
    {
        scenario.setMetaValue("boardLayout", layout);
        window = launchOn(scenario);
        return board();
    }

    // Looks the board up in the window at each call, so the answer holds even if the window has
    // put another board in place since the last one.
    [[nodiscard]] BoardDriver board() const { return BoardDriver(Drive::find<ScenarioBoard>(window)); }

    void enlarge() const
    {
        // A window system may apply a new geometry later than it is asked for. Without the wait, a
        // drag could be aimed at frames that are about to move.
        window->setGeometry(QRect({0, 30}, largeWindow));
        Drive::await("a large window", [this] { return window->windowHandle()->size() == largeWindow; });
    }

    [[nodiscard]] QString sketch() const { return BoardSketch::of(shown()); }

    /// What the file holds once the document has saved itself.
    [[nodiscard]] Scenario saved() const
    {
        // Reading before the automatic save is over would give the previous content.
        Drive::await("the document to save itself", [this] { return !window->document().hasUnsavedWork(); });
        return savedAt(window->document().file()->path());
    }

    /// A change that is no edit of this window's, as a merge makes.
    void changeOutside(const std::function<void(Scenario &)> &change) const
    {
        // Goes straight to the document's content, past the board, so the board learns of the
        // change as it would of one made elsewhere.
        window->document().content().update([&](ScenarioDocument &content) { change(content.scenario); });
    }

    // Null until a scenario is opened; the helpers above use it unchecked.
    EditorView *window = nullptr;
};
IN_LAYOUTS(BoardInEditor, "list", "columns", "grid");

TEST_P(BoardInEditor, AScenarioBuiltFromBlankIsInTheFile)
{
    const BoardDriver board = open(Scenario::blank());
    Drive::click(window, "Créer un moment");
    const QString moment = shown().moments().first().id();
    Drive::replaceText(Drive::find(board.item(moment), "Titre du moment"), "Découvrir");
    // The grid's button names its moment by number, while the other layouts repeat the same short
    // label, so the search is confined to the moment's item.
    board.click(moment, board.isGrid() ? "Ajouter une activité au moment 1" : "Activité");
    const QString id = shown().activities().first().id();

    const std::pair<const char *, const char *> choices[] = {
        {"Type d’apprentissage", "Discuter"},
        {"Groupe", "Sous-groupes"},
        {"Enseignement", "Guidé"},
        {"Rythme", "Asynchrone"},
        {board.isGrid() ? "Lieu" : "Modalité", "En ligne"},
        {"Évaluation", "Formative"},
        {"AIAS", "3 — Collaboration"},
    };
    for (const auto &[title, choice] : choices) {
        board.click(id, title);
        Drive::chooseMenuItem(choice);
    }
    // The comma is the French decimal sign: the file must hold the number 22.5, not a text.
    Drive::replaceText(Drive::find<NumberField>(board.item(id)), "22,5\n");
    board.write(id, "Description de l’activité", "Un **débat** réglé");
    board.write(id, "Consignes pour les élèves", "Pour ou contre\u00a0?\nArgumentez.");
    Drive::click(board.layer(), board.isGrid() ? "+ Ajouter un moment" : "Ajouter un moment");
    board.rest();

    const QList<Moment> moments = saved().moments();
    ASSERT_EQ(moments.size(), 2);
    EXPECT_EQ(moments[0]["title"], "Découvrir");
    EXPECT_EQ(moments[1]["title"], "Moment 2");
    // The top of the new moment lies above the bottom edge of the view, so adding it has not left
    // it out of sight below.
    EXPECT_LT(board.frame(moments[1].id()).top(), board.view().bottom());
    ASSERT_EQ(moments[0].activities().size(), 1);
    // The made-up id is set aside and the rest compared as one object, so a missing or surplus
    // field fails too. Notes and tools were never touched and must be there, empty.
    EXPECT_EQ(JSONValue(moments[0].activities().first().fields.without({"id"})), json(R"({
        "type": "discuss", "groupMode": "subgroups", "teachingMode": "guided", "syncMode": "async",
        "locationMode": "online", "evaluationMode": "formative", "duration": 22.5,
        "aias": {"version": "2.1", "status": "specified", "level": 3},
        "description": "Un **débat** réglé", "instructions": "Pour ou contre\u00a0?\nArgumentez.",
        "notes": "", "tools": []})"));
}

TEST_P(BoardInEditor, EachDropIsOneUndoStepAndNoneInPlace)
{
    Scenario scenario = BoardSketch::scenario("A:a B:b C:");
    scenario.fields.set("intentionsCollapsed", true);
    const BoardDriver board = open(scenario);
    enlarge();
    // An item dropped onto itself must record nothing. An empty history here also lets the undo
    // steps below be counted from zero.
    board.drag("a", "a");
    board.drag("B", "B");
    EXPECT_FALSE(window->document().history().canUndo());

    // Each drop starts from the result of the one before: a joins b, returns to A, then the whole
    // moment B goes ahead of A.
    const std::tuple<const char *, const char *, const char *> drops[] = {
        {"a", "b", "A: B:a,b C:"},
        {"a", "A", "A:a B:b C:"},
        {"B", "A", "B:b A:a C:"},
    };
    QStringList history;
    for (const auto &[id, destination, expected] : drops) {
        // Prepending puts the latest state first, the order in which undo meets them. The first
        // undo must give "A:a B:b C:", the state before the last drop.
        history.prepend(sketch());
        board.drag(id, destination);
        EXPECT_EQ(sketch(), expected);
    }
    // The save comes before the undos, so it must not clear the history.
    EXPECT_EQ(BoardSketch::of(saved()), "B:b A:a C:");
    for (const QString &earlier : history) {
        Drive::press(Qt::CTRL | Qt::Key_Z);
        EXPECT_EQ(sketch(), earlier);
    }
    // Three undos for three drops leave nothing, so no drop recorded a second step.
    EXPECT_FALSE(window->document().history().canUndo());
}

TEST_P(BoardInEditor, TypingKeepsItsCaretAndFocusUnderAnOutsideChange)
{
    const BoardDriver board = open(BoardSketch::scenario("A:a B:b"));
    auto *title = Drive::find<StudioField>(board.item("A"), "Titre du moment");
    // After "Le bat", three steps left put the caret just before "bat", at position 3.
    Drive::replaceText(title, "Le bat");
    for (int step = 0; step < 3; ++step)
        Drive::press(Qt::Key_Left);
    // The outside change puts "1. " ahead of the caret and also moves the moment from first to
    // last. The caret has to shift from 3 to 6 for "dé" to make "1. Le débat"; left at 3, it would
    // split the text elsewhere.
    changeOutside([](Scenario &scenario) {
        QList<Moment> moments = scenario.moments();
        moments[0].fields.set("title", "1. Le bat");
        scenario.setMoments({moments[1], Moment::blank("Nouveau"), moments[0]});
    });
    Drive::type("dé");
    // This is the pointer taken before the change: the same field must have survived the move, not
    // a new one built in its place.
    EXPECT_TRUE(title->hasFocus());
    EXPECT_EQ(saved().moments().last()["title"], "1. Le débat");
}

TEST_P(BoardInEditor, UndoBringsBackADurationThatCouldNotBeTyped)
{
    // Half a minute is put in the data directly, because the field turns a typed 0 into 1. Undo
    // has to restore the stored 0.5 without passing it through the field's own limit.
    const BoardDriver board =
        open(SampleScenarios::withActivityValue(BoardSketch::scenario("A:a"), "a", "duration", 0.5));
    Drive::replaceText(Drive::find<NumberField>(board.item("a")), "0\n");
    EXPECT_EQ(saved().duration(), 1);
    Drive::press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(saved().duration(), 0.5);
    EXPECT_FALSE(window->document().history().canUndo());
}

TEST_P(BoardInEditor, TheSidebarAndTheTimelineRevealAMoment)
{
    const BoardDriver board = open(SampleScenarios::generated(100));
    // The board is fetched again at each poll. The moment's top must sit one margin below the
    // view's top, with its left edge not cut off and the point used to grab it in view.
    const auto awaitAtTop = [this](const QString &id) {
        Drive::await(id + " at the top", [&] {
            const BoardDriver shown = this->board();
            return shown.frame(id).top() == shown.view().top() + BoardLayout::margins.top()
                   && shown.frame(id).left() >= shown.view().left() && shown.view().contains(shown.before(id));
        });
    };
    auto *moments = Drive::find<MomentList>(window);
    // Rows and generated ids both count from zero, so row 9 is "m9".
    Drive::click(moments->viewport(), moments->visualRect(moments->model()->index(9, 0)).center());
    awaitAtTop("m9");
    EXPECT_TRUE(board.built("m9"));

    window->state().pane().set(StudioPane::Chronology);
    // Steps are numbered from 1, so "Étape 3" is the moment at index 2, "m2". Its label includes
    // the duration, which is therefore worked out from the scenario shown.
    auto *timeline =
        Drive::find<MomentTimeline>(window, "Étape 3, " + FrenchNumber::minutes(shown().moments()[2].duration()));
    // The moment's last activity is in the first lane.
    Drive::click(timeline, QPoint(timeline->width() - 24, 52));
    awaitAtTop("m2");
}

TEST_P(BoardInEditor, ANewActivityIsRevealedWhole)
{
    const BoardDriver board = open(SampleScenarios::generated(30));
    const QString moment = shown().moments().first().id();
    // The end of the moment, with its button, just inside the bottom of the view.
    QScrollBar *bar = Drive::find<ScenarioBoard>(window)->verticalScrollBar();
    // Frames are measured in the view. With the moment ending at 900 and the view at 600, the bar
    // moves by 308 and the end comes to 592, 8 pixels inside.
    bar->setValue(bar->value() + board.frame(moment).bottom() - board.view().bottom() + 8);
    board.rest();
    // Name and text are joined with the text last, so the button is found by its visible label
    // even where its accessible name ends otherwise.
    Drive::click(Drive::findWidget(board.built(moment), {}, [](QWidget *widget) {
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        return button && (button->accessibleName() + button->text()).endsWith("Activité");
    }));
    const QString added = shown().moments().first().activities().last().id();
    // A grid row is wider than the view: only its height counts.
    Drive::await("the new activity in view", [&] {
        const QRect view = this->board().view();
        const QRect frame = this->board().frame(added);
        return frame.top() >= view.top() && frame.bottom() <= view.bottom() && frame.left() < view.right();
    });
}

TEST_P(BoardInEditor, ViewingWritesNothingAndShowsMarkupAsItStands)
{
    const QString markup = "<b>x</b> & y";
    Scenario scenario = BoardSketch::scenario("A:a");
    // The markup also goes where a known choice or an object is expected, so the board meets
    // values it has no entry for. It must show them as plain text and keep them.
    for (const char *key : {"type", "groupMode", "aias", "description"})
        scenario = SampleScenarios::withActivityValue(scenario, "a", key, markup);
    scenario = SampleScenarios::withActivityValue(scenario, "a", "tools", JSONArray{markup});
    QList<Moment> moments = scenario.moments();
    moments[0].fields.set("title", markup);
    scenario.setMoments(moments);

    // "kanban" is a second name for the columns. The board must open in that layout and yet leave
    // the stored word alone, as the last check confirms.
    const bool isColumns = GetParam() == QString("columns");
    const BoardDriver board = open(scenario, isColumns ? "kanban" : GetParam());
    EXPECT_EQ(board.layer()->arrangement().mode, BoardLayout::modeNamed(GetParam()));
    const Scenario opened = shown();
    EXPECT_EQ(Drive::find<StudioField>(board.item("A"))->text(), markup);
    EXPECT_EQ(Drive::toolTip(Drive::find(board.item("a"), "Groupe : " + markup), {5, 5}), "Groupe : " + markup);
    Drive::find<ScenarioBoard>(window)->setFocus();
    // Tabbing gives focus to one control after another and takes it away again; leaving an
    // untouched field must not count as an edit.
    for (int step = 0; step < 30; ++step)
        Drive::press(Qt::Key_Tab);

    EXPECT_FALSE(window->document().history().canUndo());
    EXPECT_EQ(shown(), opened);
    EXPECT_EQ(saved().meta()["boardLayout"], isColumns ? "kanban" : GetParam());
}

TEST_P(BoardInEditor, AReadOnlyBoardScrollsButChangesNothing)
{
    const BoardDriver board = open(SampleScenarios::generated(40));
    window->document().setReadOnly(true);
    const Scenario opened = shown();

    // The press must start no drag. The release is still needed, or the button would stay down for
    // the steps that follow.
    board.lift("a1");
    EXPECT_FALSE(window->findChild<DragOverlay *>());
    board.releaseAt(board.view().center());
    Drive::replaceText(Drive::find(board.item("m0"), "Titre du moment"), "x");
    Drive::click(board.item("a0"), QPoint(12, 12), Qt::RightButton);
    board.click("a0", "Groupe");
    Drive::click(Drive::find(board.item("a0"), "Description de l’activité"));
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_FALSE(QApplication::activeModalWidget());
    // An item far down the board, beyond those first in view, must be locked as well.
    EXPECT_FALSE(board.item("a39")->isEnabled());
    EXPECT_EQ(shown(), opened);

    const int top = board.frame("a39").top();
    // The wheel turns over a disabled item and must still scroll the board: the item's frame moves
    // down.
    board.turnWheel(board.before("a39"), 1);
    EXPECT_GT(board.frame("a39").top(), top);

    // How the scenario is shown is the viewer's own.
    const bool wasGrid = board.isGrid();
    Drive::click(window, wasGrid ? "Liste" : "Grille");
    Drive::await("the other layout", [this] { return shown().meta()["boardLayout"] != GetParam(); });
    // The layout is stored with the scenario, so it is set aside before comparing; everything else
    // must be unchanged.
    EXPECT_EQ(ScenarioMerge::withoutViewState(shown()), ScenarioMerge::withoutViewState(opened));
    EXPECT_NE(board.isGrid(), wasGrid);
}

TEST_P(BoardInEditor, ClosingOrQuittingInTheMiddleOfADragMovesNothing)
{
    // Ctrl+W closes the window and Ctrl+Q ends the application. Quitting comes last, because the
    // application object is then destroyed.
    for (const Qt::Key key : {Qt::Key_W, Qt::Key_Q}) {
        const BoardDriver board = open(BoardSketch::scenario("A:a,b"));
        board.lift("b");
        board.moveTo(board.before("a"));
        // Without a drag under way at this point, the checks below would prove nothing.
        ASSERT_TRUE(window->findChild<DragOverlay *>());
        Drive::press(Qt::CTRL | key);
        if (key == Qt::Key_Q) {
            Drive::await("the end", [this] { return hasFinished; });
            app.reset();
        }
        Drive::await("the window to go", [] { return !Drive::visibleWindow<EditorView>(); });
        // The override cursor and the mouse grab belong to the whole application, so a drag that
        // is cut short has to give them back itself.
        EXPECT_FALSE(QApplication::overrideCursor());
        EXPECT_FALSE(QWidget::mouseGrabber());
        // The window is gone, so the file is read by its known path rather than through the
        // document.
        EXPECT_EQ(BoardSketch::of(savedAt(plan)), "A:a,b");
    }
}
