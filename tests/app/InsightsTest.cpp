/*
 * Checks the settings, analysis and timeline panes of an editor window. Edits made there must
 * reach the scenario, the undo history and the file, while looking around or acting as a reader
 * must change nothing. Each test launches on the sample lesson or an altered copy, drives the
 * window by its visible labels, then compares shown() or savedAt(plan) with what it expects.
 * Comparing whole scenarios catches a stray write to any field, not just to the one under test.
 */
#include "app/AppTest.h"
#include "board/grid/ScenarioGrid.h"
#include "insights/BloomEditor.h"
#include "insights/MomentTimeline.h"
#include "insights/ParametersView.h"
#include "insights/TimelineConfiguration.h"
#include "ui/ChoicePicker.h"
#include "ui/NumberField.h"
#include "ui/StudioField.h"

namespace {

struct InsightsTest : AppTest
{
    // The reference that tests compare against after their actions. It is const, so a test that
    // needs other data alters a copy.
    const Scenario lesson = titled("Plan", SampleScenarios::lesson());
};

}

TEST_F(InsightsTest, ASystemAndItsLevelAreOneUndoStepAndReachTheFile)
{
    EditorView *window = launchOn(lesson, {"--pane=settings"});
    Drive::click(window, "Système / classification");
    Drive::chooseMenuItem("Suisse romande");
    // Called directly so that the file can be read at once, without waiting for an automatic save.
    window->document().autosave();
    EXPECT_EQ(savedAt(plan).meta()["schoolSystem"], "suisse-romande");
    // The lesson's level, 4e, belongs to the former system, so choosing another one empties it in
    // the same edit.
    EXPECT_EQ(savedAt(plan).meta()["schoolLevel"], "");

    Drive::press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(shown(), lesson);
    // One undo brought back both values and nothing is left to undo, so the two changes formed a
    // single step.
    EXPECT_FALSE(window->document().history().canUndo());
    EXPECT_EQ(Drive::find<ChoicePicker>(window, "Niveau")->shownText(), "4e");
}

TEST_F(InsightsTest, ANumberBeingTypedIsKeptWhenThePaneOrTheWindowGoes)
{
    EditorView *window = launchOn(lesson, {"--pane=settings"});
    Drive::replaceText(Drive::find<NumberField>(window, "Jours prévus"), "2");
    // Nothing confirms the typed number before this shortcut switches to the board, so leaving the
    // pane has to commit it.
    Drive::press(Qt::CTRL | Qt::Key_2);
    EXPECT_EQ(shown().meta()["learningDays"], 2);

    Drive::click(window, "Paramètres");
    Drive::replaceText(Drive::find<NumberField>(window, "Heures prévues"), "6");
    Drive::press(Qt::CTRL | Qt::Key_W);
    Drive::await("the window to close", [] { return !Drive::visibleWindow<EditorView>(); });
    // Read from the file because the window is gone: closing had to commit the pending 6 and save
    // it.
    EXPECT_EQ(savedAt(plan).meta()["learningHours"], 6);
}

TEST_F(InsightsTest, ViewingEveryPaneWritesNothingAndABlockRevealsItsMoment)
{
    // Three values the panes do not expect: an unknown activity type, an unknown system and hours
    // written as a word. Showing them must not replace them with defaults.
    Scenario odd = SampleScenarios::withActivityValue(lesson, "a0", "type", "rêver");
    odd.setMetaValue("schoolSystem", "lune");
    odd.setMetaValue("dayHours", "sept");
    EditorView *window = launchOn(odd);
    for (const char *pane : {"Paramètres", "Analyse", "Chronologie"})
        Drive::click(window, pane);

    QStringList revealed;
    window->state().focusMoment().observe(window, [&](const std::optional<QString> &id) {
        if (id)
            revealed.append(*id);
    });
    auto *card = Drive::find<MomentTimeline>(window, "Convaincre et faire le bilan, 55 min");
    Drive::click(card, QPoint(200, 60));
    EXPECT_EQ(window->state().pane().get(), StudioPane::Board);
    // The list must equal one m3 exactly, so a moment revealed twice fails as well.
    EXPECT_TRUE(Drive::waitUntil([&] { return revealed == QStringList("m3"); }));
    EXPECT_EQ(shown(), odd);
    EXPECT_FALSE(window->document().history().canUndo());
}

TEST_F(InsightsTest, AViewerChangesNeitherParametersNorLanes)
{
    EditorView *window = launchOn(lesson, {"--pane=settings"});
    // Set after the launch, so controls that are already on screen must obey it too.
    window->document().setReadOnly(true);
    Drive::click(window, "Ajouter un acquis");
    EXPECT_EQ(Drive::visibleWindow<BloomEditor>(), nullptr);

    Drive::click(window, "Chronologie");
    Drive::click(window, "Configurer les lignes");
    auto *online = Drive::find<QAbstractButton>(Drive::window<TimelineConfiguration>(), "En ligne");
    Drive::click(online);
    // The lane was shown before the click and must still be checked after it.
    EXPECT_TRUE(online->isChecked());
    EXPECT_EQ(shown(), lesson);
}

TEST_F(InsightsTest, MarkupInATitleIsShownAsItStandsInEveryPane)
{
    // A tag and an ampersand together: a widget that took the title for rich text would drop the
    // tags or alter the sign.
    const QString markup = "<b>x</b> & y";
    Scenario marked = SampleScenarios::withActivityValue(titled(markup, lesson), "a0", "description", markup);
    QList<Moment> moments = marked.moments();
    moments[0].fields.set("title", markup);
    marked.setMoments(moments);
    marked.setMetaValue("boardLayout", "grid");
    EditorView *window = launchOn(marked);

    auto *grid = Drive::find<ScenarioGrid>(window);
    // Each moment of the grid repeats the same field names, so the one with the smallest y within
    // the grid is taken, which belongs to the first moment. At least one field must have the name.
    const auto topmost = [grid](const QString &name) {
        QList<StudioField *> fields = grid->findChildren<StudioField *>();
        fields.removeIf([&](const StudioField *field) { return field->accessibleName() != name; });
        return *std::ranges::min_element(fields, {},
                                         [grid](const QWidget *field) { return field->mapTo(grid, QPoint()).y(); });
    };
    EXPECT_EQ(topmost("Titre du moment")->text(), markup);
    EXPECT_EQ(Drive::toolTip(topmost("Description de l’activité"), {5, 5}), markup);

    Drive::click(window, "Paramètres");
    EXPECT_EQ(Drive::find<StudioField>(Drive::find<ParametersView>(window), "Titre du scénario")->text(), markup);

    Drive::click(window, "Chronologie");
    auto *card = Drive::find<MomentTimeline>(window, markup + ", 25 min");
    // A quarter of the way across the card, so the point follows the card's width.
    EXPECT_EQ(Drive::toolTip(card, {card->width() / 4, 52}), markup);

    Drive::click(window, "Analyse");
    EXPECT_EQ(shown(), marked);
    EXPECT_FALSE(window->document().history().canUndo());
}
