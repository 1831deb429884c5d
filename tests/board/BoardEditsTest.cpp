/*
 * Runs the structural edits on plain scenarios, with no window. A one-line sketch becomes a
 * scenario, an edit changes it in place, and the result is read back as a sketch or compared
 * whole. Generated ids differ on every run, so the sketch writes them as "*".
 */
#include "board/BoardEdits.h"

#include "BoardSketch.h"
#include "support/Testing.h"

using namespace BoardEdits;

TEST(BoardEdits, ChangeTheStructureById)
{
    // Copies land right after their source: duplicating b in "a,b,c" gives "a,b,*,c".
    const std::pair<void (*)(Scenario &), const char *> cases[] = {
        {[](Scenario &s) { moveMoment(s, "A", 1); }, "B: A:a,b,c"},
        {[](Scenario &s) { duplicateMoment(s, "A"); }, "A:a,b,c *:*,*,* B:"},
        {[](Scenario &s) { removeMoment(s, "A"); }, "B:"},
        {[](Scenario &s) { addActivity(s, "B"); }, "A:a,b,c B:*"},
        {[](Scenario &s) { moveActivity(s, "c", -1); }, "A:a,c,b B:"},
        {[](Scenario &s) { duplicateActivity(s, "b"); }, "A:a,b,*,c B:"},
        {[](Scenario &s) { removeActivity(s, "b"); }, "A:a,c B:"},
    };
    for (const auto &[edit, expected] : cases) {
        Scenario scenario = BoardSketch::scenario("A:a,b,c B:");
        edit(scenario);
        EXPECT_EQ(BoardSketch::of(scenario), expected);
    }
}

TEST(BoardEdits, ChangeNothingPastTheEndsOrForAnItemThatIsGone)
{
    // The whole value is compared at the end, so a changed title or description would fail too,
    // which a sketch would not show.
    const Scenario before = BoardSketch::scenario("A:a,b B:c");
    Scenario scenario = before;
    moveMoment(scenario, "A", -1);
    moveMoment(scenario, "B", 1);
    moveActivity(scenario, "a", -1);
    moveActivity(scenario, "b", 1);
    for (const auto edit : {duplicateMoment, removeMoment, addActivity, duplicateActivity, removeActivity})
        edit(scenario, "gone");
    EXPECT_EQ(scenario, before);
}

TEST(BoardEdits, CopiesKeepEverythingButTheirIds)
{
    Scenario scenario = BoardSketch::scenario("Accueil:a");
    duplicateMoment(scenario, "Accueil");
    EXPECT_EQ(scenario.moments()[1]["title"], "Accueil — copie");
    EXPECT_EQ(scenario.activities()[1].fields.without({"id"}), scenario.activities()[0].fields.without({"id"}));

    // The duplicate above makes two moments, so this one is third and numbered 3.
    const QString added = addMoment(scenario);
    EXPECT_EQ(scenario.moments()[2].id(), added);
    EXPECT_EQ(scenario.moments()[2]["title"], "Moment 3");
}
