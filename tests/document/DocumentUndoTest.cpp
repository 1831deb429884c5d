#include "document/OpenDocument.h"
#include "support/DocumentTesting.h"

namespace {

struct DocumentUndoTest : testing::Test
{
    /// As a co-editor's version arrives: without an undo step.
    void receive(const Scenario &version)
    {
        document.content().update([&](ScenarioDocument &content) { content.scenario = version; });
    }

    const Scenario original = titled("Un");
    OpenDocument document{ScenarioDocument{original}};
    const Binding<Scenario> scenario = document.scenario();
    DocumentUndo &history = document.history();
};

}

TEST_F(DocumentUndoTest, StepsAreUndoneAndRedoneInOrder)
{
    scenario.set(original);
    EXPECT_FALSE(history.canUndo());

    scenario.set(titled("Deux"));
    scenario.set(titled("Trois"));
    history.undo();
    EXPECT_EQ(scenario.get(), titled("Deux"));
    history.undo();
    EXPECT_EQ(scenario.get(), original);
    history.redo();
    EXPECT_EQ(scenario.get(), titled("Deux"));

    scenario.set(titled("Quatre"));
    EXPECT_FALSE(history.canRedo());
}

TEST_F(DocumentUndoTest, LaterChangesSurviveUndoAndRedo)
{
    const auto longer = [](const Scenario &base) {
        return SampleScenarios::withActivityValue(base, "a1", "duration", 77);
    };
    scenario.set(titled("Deux"));
    receive(longer(scenario.get()));
    history.undo();
    EXPECT_EQ(scenario.get(), longer(original));
    history.redo();
    EXPECT_EQ(scenario.get(), longer(titled("Deux")));
}

TEST_F(DocumentUndoTest, AnUndoThatChangesNothingLeavesNothingToRedo)
{
    scenario.set(titled("Deux"));
    receive(original);
    history.undo();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

TEST_F(DocumentUndoTest, OnlyViewStateChangesInAReadOnlyDocument)
{
    scenario.set(titled("Deux"));
    scenario.set(titled("Trois"));
    history.undo();
    document.setReadOnly(true);

    scenario.set(titled("Refusé"));
    history.redo();
    history.undo();
    EXPECT_EQ(scenario.get(), titled("Deux"));

    scenario.update([](Scenario &edited) { edited.setMetaValue("boardLayout", "grid"); });
    EXPECT_EQ(scenario.get().meta()["boardLayout"], JSONValue("grid"));
    history.undo();
    EXPECT_EQ(scenario.get(), titled("Deux"));

    document.setReadOnly(false);
    history.undo();
    EXPECT_EQ(scenario.get(), original);
}
