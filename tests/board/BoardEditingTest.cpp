/*
 * Edits scenarios through menus, fields, cells and sheets, and checks both the stored result and
 * the number of writes. Each test opens a sketch such as "A:a,b B:c", acts through the board
 * driver and reads the scenario back. writes counts what the board itself stores; changes made
 * through outside or activity() arrive from beside it and are not counted. Much of the file is
 * about such changes landing while a field or a dialog is open, when an edit must stay with its
 * item by id. The aliases of the fixture form suites that run in fewer layouts.
 */
#include "BoardFixture.h"
#include "board/BoardEdits.h"
#include "board/competencies/CompetencySheet.h"
#include "ui/Alert.h"
#include "ui/NumberField.h"
#include "ui/PlainTextEdit.h"
#include "ui/StudioStyle.h"

#include <QMenu>
#include <QTextEdit>

class Editing : public BoardFixture
{
protected:
    void answer(const QString &question, const QString &button)
    {
        Alert *alert = Drive::window<Alert>();
        EXPECT_TRUE(Drive::labels(alert).contains(question));
        Drive::click(alert, button);
        // The alert had the keyboard, so the board's window is made active again before the next
        // step.
        Drive::activate(&window);
    }
};
IN_LAYOUTS(Editing, "list", "columns", "grid");

TEST_P(Editing, MenusMoveDuplicateAndDeleteInOneWriteEach)
{
    open(BoardSketch::scenario("A:a,b B:c"));
    const QWidget *card = board.item("a");
    // The first and third steps ask for a move past the end of the moment and change nothing. A *
    // stands for a copy, which has an id of its own.
    const std::tuple<const char *, const char *, const char *> steps[] = {
        {"a", "Monter", "A:a,b B:c"},    {"a", "Descendre", "A:b,a B:c"},
        {"a", "Descendre", "A:b,a B:c"}, {"b", "Dupliquer", "A:b,*,a B:c"},
        {"B", "Monter", "B:c A:b,*,a"},  {"B", "Dupliquer le moment", "B:c *:* A:b,*,a"},
    };
    for (const auto &[id, action, expected] : steps) {
        board.chooseAction(id, action);
        // An action that does nothing can leave its menu open, which would get in the way of the
        // next step.
        if (QWidget *stillOpen = QApplication::activePopupWidget())
            stillOpen->close();
        EXPECT_EQ(sketch(), expected);
        // Fewer than three writes means the first four steps, which stay within moment A: there
        // the card of a must remain the same widget.
        if (writes.size() < 3) {
            EXPECT_EQ(board.built("a"), card);
        }
    }
    // Six steps make four writes, since the two moves that lead nowhere must not store anything.
    EXPECT_EQ(writes.size(), 4);

    board.chooseAction("b", "Supprimer…");
    answer("Supprimer cette activité ?", "Annuler");
    board.chooseAction("a", "Supprimer…");
    answer("Supprimer cette activité ?", "Supprimer");
    board.chooseAction("B", "Supprimer le moment…");
    // B moves while the question about it is open. The answer must still delete B, not the moment
    // that now stands in its place.
    outside.update([](Scenario &scenario) { BoardEdits::moveMoment(scenario, "B", 1); });
    answer("Supprimer ce moment et ses activités ?", "Supprimer");
    EXPECT_EQ(sketch(), "*:* A:b,*");
    // The two confirmed deletions add one write each; the cancelled one and the outside move add
    // none.
    EXPECT_EQ(writes.size(), 6);
}

TEST_P(Editing, ADurationIsBroughtWithinLimitsOnceAndOnlyWhenTyped)
{
    open(BoardSketch::scenario("A:a"));
    auto *field = Drive::find<NumberField>(board.item("a"));
    // The limits are 1 and 100,000, and a decimal comma is understood.
    for (const auto &[typed, stored] : {std::pair("0", 1.0), {"250000", 100'000}, {"-5", 1}, {"12,5", 12.5}}) {
        writes.clear();
        Drive::replaceText(field, typed);
        // Typing alone stores nothing; the value is written once, on Return.
        EXPECT_TRUE(writes.isEmpty());
        Drive::press(Qt::Key_Return);
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(writes.first().duration(), stored);
        EXPECT_GT(field->width(), field->fontMetrics().horizontalAdvance(field->text()));
    }
    EXPECT_TRUE(Drive::labels(board.item("A")).join(' ').contains("12,5 min"));

    writes.clear();
    // This is not a number, so leaving the field must bring back the stored value. That is 0.5 by
    // then, below the limit of 1, and it is shown without being corrected because nobody typed it.
    Drive::replaceText(field, "nan\n");
    activity("a").update([](Activity &merged) { merged.setDuration(0.5); });
    Drive::press(Qt::Key_Tab);
    EXPECT_EQ(field->text(), "0,5");
    EXPECT_TRUE(writes.isEmpty());

    Drive::replaceText(field, "45");
    // Neither Return nor Tab has been pressed, so the change of layout itself has to store the 45.
    layout.set(board.isGrid() ? "list" : "grid");
    EXPECT_EQ(activity("a").get().duration(), 45) << "what was typed is not lost with its field";
}

TEST_P(Editing, AnOpenTextFollowsItsActivityThroughAMerge)
{
    open(BoardSketch::scenario("A:a,b B:c"));
    if (!board.isGrid())
        board.click("a", "Consignes pour les élèves");
    auto *field = board.isGrid() ? Drive::find<QTextEdit>(board.item("a"), "Consignes pour les élèves")
                                 : Drive::find<QTextEdit>(Drive::window<Sheet>());
    Drive::replaceText(field, "Lisez");
    // Takes a to the end of B and B in front of A, which turns "A:a,b B:c" into "B:c,a A:b" under
    // the open field.
    outside.update([](Scenario &scenario) {
        BoardDropTarget{BoardDropTarget::Kind::End}.apply({"A", "a"}, "B", DropSide::After, scenario);
        BoardEdits::moveMoment(scenario, "B", -1);
    });
    Drive::type(" bien");
    EXPECT_EQ(sketch(), "B:c,a A:b");
    EXPECT_EQ(activity("a").get()["instructions"], "Lisez bien");
    // Had the field kept to a position instead of an id, the words would have gone to a neighbour.
    EXPECT_EQ(activity("b").get()["instructions"] + activity("c").get()["instructions"], "");
}

TEST_P(Editing, UnknownValuesAreShownAsTheyStandUntilAChoiceReplacesThem)
{
    open(BoardSketch::scenario("A:a"));
    // One value is text with markup, which must appear literally, and the other is not even a
    // string.
    activity("a").update([](Activity &odd) {
        odd.fields.set("groupMode", "<b>trio</b>");
        odd.fields.set("type", 7);
    });
    board.click("a", "Groupe : <b>trio</b>");
    // Opening the menu is not yet a choice and must not tidy up the odd value.
    EXPECT_TRUE(writes.isEmpty());
    Drive::chooseMenuItem("Individuel");
    EXPECT_EQ(activity("a").get()["groupMode"], "individual");
    // Choosing a group replaces that field alone, so the odd type is still there.
    EXPECT_EQ(activity("a").get().fields["type"], 7);
}

using EditingDurations = Editing;
IN_LAYOUTS(EditingDurations, "columns", "grid");

TEST_P(EditingDurations, ADurationOfUpToSixDigitsShowsWholeBesideItsUnit)
{
    open(BoardSketch::scenario("A:a"));
    auto *field = Drive::find<NumberField>(board.item("a"));
    const QWidget *duration = field->parentWidget();
    const int ordinaryWidth = duration->width();
    const QFont ordinaryFont = field->font();
    const int unitWidth = QFontMetrics(StudioStyle::font(TextStyle::Caption)).horizontalAdvance("min");
    // Ends on 10 as it began, so that the width and the font can be compared after the field has
    // had to hold longer numbers.
    for (const auto *typed : {"10", "100000", "12,5", "99999,5", "10"}) {
        Drive::replaceText(field, typed);
        Drive::press(Qt::Key_Return);
        Drive::settle();
        const int textWidth = field->fontMetrics().horizontalAdvance(field->text());
        EXPECT_GT(field->width() - 4, textWidth) << typed;
        // The unit has to fit to the right of the field, inside the same parent.
        EXPECT_LE(field->geometry().right() + unitWidth, duration->width()) << typed;
        EXPECT_TRUE(duration->parentWidget()->rect().contains(duration->geometry())) << typed;
    }
    EXPECT_EQ(duration->width(), ordinaryWidth) << "a short number keeps its room";
    EXPECT_EQ(field->font(), ordinaryFont);
}

using EditingCards = Editing;
IN_LAYOUTS(EditingCards, "columns");

TEST_P(EditingCards, EmptiedNotesStayUntilTheirEditorCloses)
{
    open(BoardSketch::scenario("A:a"));
    ScenarioBindings::text(activity("a"), "notes").set("Prévoir des feutres");
    // The button may be deleted when the notes are gone, and QPointer turns null then instead of
    // dangling.
    const QPointer notes = Drive::find<QAbstractButton>(board.item("a"), "Notes de l’activité");
    Drive::click(notes);
    Sheet *editor = Drive::window<Sheet>();
    Drive::replaceText(Drive::find<QTextEdit>(editor), "");
    EXPECT_EQ(activity("a").get()["notes"], "");
    // With the notes empty the button has no more to show, yet it has to stay as long as the
    // editor it opened.
    EXPECT_TRUE(notes && notes->isVisible() && editor->isVisible());

    Drive::click(editor, "Terminé");
    // Hidden or deleted will both do.
    EXPECT_FALSE(notes && notes->isVisible());
}

TEST_P(EditingCards, AnEditorClosesWithItsItemAndNotWithAnother)
{
    const std::pair<const char *, const char *> editors[] = {
        {"a", "Consignes pour les élèves"}, {"a", "Choisir les compétences"}, {"A", "Objectifs du moment"}};
    for (const auto &[id, button] : editors) {
        open(BoardSketch::scenario("A:a,b B:c"));
        board.click(id, button);
        const QPointer editor = Drive::window<Sheet>();
        // Removes b and B but keeps A and a, to which the three editors belong, so the editor must
        // stay open.
        outside.set(BoardSketch::scenario("A:a"));
        ASSERT_TRUE(editor && editor->isVisible()) << button;
        // Now A and a are gone as well, and the editor has to close with its item.
        outside.set(BoardSketch::scenario("B:c"));
        EXPECT_FALSE(editor && editor->isVisible()) << button;
    }
    EXPECT_TRUE(writes.isEmpty());
}

TEST_P(EditingCards, NotesOpenOnRequestAndIntentionsFollowTheScenario)
{
    // Nine moments make the row long enough for A to lose its widgets when the board scrolls to I.
    open(BoardSketch::scenario("A: B: C: D: E: F: G: H: I:"));
    const auto shows = [this](const QString &label) {
        // item() scrolls back to A first, so this also builds A again if it had gone.
        return std::ranges::any_of(board.item("A")->findChildren<QWidget *>(), [&](const QWidget *widget) {
            return widget->isVisible() && widget->accessibleName() == label;
        });
    };
    EXPECT_FALSE(shows("Notes de l’enseignant"));
    board.click("A", "Notes");
    (void)board.item("I");
    ASSERT_TRUE(shows("Notes de l’enseignant"));
    // Takes the focus out of A. After this the test requires A to be gone once the board has
    // scrolled away, so that the next look is at a newly built block.
    window.setFocus();
    (void)board.item("I");
    ASSERT_FALSE(board.built("A"));
    // That the notes were opened must be remembered outside the widget, and without a write to the
    // scenario.
    EXPECT_TRUE(shows("Notes de l’enseignant"));

    const int height = board.frame("A").height();
    EXPECT_TRUE(shows("Intentions pédagogiques"));
    ScenarioBindings::intentionsVisible(outside).set(false);
    EXPECT_FALSE(shows("Intentions pédagogiques"));
    // The height may still be moving, so it is compared once the board is at rest.
    board.rest();
    EXPECT_LT(board.frame("A").height(), height);
    EXPECT_TRUE(writes.isEmpty());
}

TEST_P(EditingCards, TagsNameTheCompetenciesAndRemoveThem)
{
    const CompetencyCatalog &catalog = CompetencyCatalog::bundled().value();
    const CompetencyCatalog::Competency &known = catalog.competencies.first();
    open(BoardSketch::scenario("A:a"));
    activity("a").update([&](Activity &tagged) { tagged.fields.set("tools", JSONArray{known.id, "x", 5, known.id}); });
    // An unknown id stands for itself, a value that is not a string gets an empty label, and a
    // repeated id appears twice.
    EXPECT_EQ(Drive::labels(board.item("a")),
              (QStringList{catalog.shortLabel(known), "x", "", catalog.shortLabel(known)}));

    board.click("a", "Retirer " + known.labelFr);
    // One click removes both entries with that id and leaves the unknown values alone.
    EXPECT_EQ(activity("a").get().fields["tools"], json(R"(["x", 5])"));

    board.click("a", "Choisir les compétences");
    EXPECT_TRUE(Drive::window<CompetencySheet>());
}

using EditingGrid = Editing;
IN_LAYOUTS(EditingGrid, "grid");

TEST_P(EditingGrid, ATextCellGrowsToEightLinesWhileItHasTheFocus)
{
    open(BoardSketch::scenario("A:a,b"));
    const int resting = board.frame("a").height();
    board.write("a", "Description de l’activité", "1\n2\n3\n4\n5\n6\n7\n8");
    const int grown = board.frame("a").height();
    EXPECT_GT(grown, 4 * resting);
    Drive::type("\n9");
    // A ninth line must not make the row any higher than eight did.
    EXPECT_EQ(board.frame("a").height(), grown);

    // The row below moves up as soon as the cell closes, and the click must still count.
    board.click("b", "Monter");
    EXPECT_EQ(sketch(), "A:b,a");
    // The cell has lost the focus, so the row is back to its first height although the text still
    // has nine lines.
    EXPECT_EQ(board.frame("a").height(), resting);
    EXPECT_FALSE(Drive::find<QAbstractButton>(board.item("b"), "Monter")->isEnabled());
}

TEST_P(EditingGrid, AVeryLongTextRestsInItsCellByItsBeginningAndWakesWhole)
{
    open(BoardSketch::scenario("A:a"));
    // Four characters 100,000 times make 400,000, of which the resting document may hold fewer
    // than 5,000.
    const QString words = QString("mot ").repeated(100'000);
    ScenarioBindings::text(activity("a"), "instructions").set(words);
    auto *cell = Drive::find<PlainTextEdit>(board.item("a"), "Consignes pour les élèves");
    const QImage resting = cell->grab().toImage();
    EXPECT_LT(cell->document()->characterCount(), 5000);
    // text() has to give the whole text while the document holds just its beginning, or a reader
    // of the cell would take the rest for lost.
    EXPECT_EQ(cell->text(), words);

    cell->setFocus();
    // QTextDocument counts the end of its last paragraph as a character, hence the one more.
    EXPECT_EQ(cell->document()->characterCount(), words.size() + 1);
    // The true end can be reached only if the focus has loaded the whole text; otherwise the mark
    // would land in the middle.
    cell->moveCursor(QTextCursor::End);
    Drive::type("!");
    EXPECT_EQ(activity("a").get()["instructions"], words + "!");

    Drive::press(Qt::Key_Tab);
    EXPECT_LT(cell->document()->characterCount(), 5000);
    EXPECT_EQ(cell->text(), words + "!");
    // The cell must show its beginning again, just as before, although the cursor was last at the
    // end.
    EXPECT_EQ(cell->grab().toImage(), resting);
}
