/*
 * Checks that undo and redo give back exact scenarios, even when changes that are not undo steps
 * arrive in between. Edits go through the document's scenario binding, which records steps, while
 * a version from elsewhere is written straight into the content. The last tests leave OpenDocument
 * out: they drive DocumentUndo with small limits, then UndoSteps, the store of before and after
 * states, by itself.
 */
#include "core/JSON.h"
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

    // The binding and the history both come from the document, so they are declared after it.
    const Scenario original = titled("Un");
    OpenDocument document{ScenarioDocument{original}};
    const Binding<Scenario> scenario = document.scenario();
    DocumentUndo &history = document.history();
};

}

TEST_F(DocumentUndoTest, StepsAreUndoneAndRedoneInOrder)
{
    // Setting an equal scenario records no step.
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

    // Trois could still be redone here; a new edit drops it.
    scenario.set(titled("Quatre"));
    EXPECT_FALSE(history.canRedo());
}

TEST_F(DocumentUndoTest, LaterChangesSurviveUndoAndRedo)
{
    const auto longer = [](const Scenario &base) {
        return SampleScenarios::withActivityValue(base, "a1", "duration", 77);
    };
    scenario.set(titled("Deux"));
    // The step went from Un to Deux, and a duration of 77 arrives after it. Undo takes back the
    // title alone, which gives Un with 77, and redo gives Deux with 77.
    receive(longer(scenario.get()));
    history.undo();
    EXPECT_EQ(scenario.get(), longer(original));
    history.redo();
    EXPECT_EQ(scenario.get(), longer(titled("Deux")));
}

TEST_F(DocumentUndoTest, AnUndoThatChangesNothingLeavesNothingToRedo)
{
    scenario.set(titled("Deux"));
    // The received version already has the old title, so the undo uses up its step without
    // changing anything and offers no redo.
    receive(original);
    history.undo();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

TEST_F(DocumentUndoTest, OnlyViewStateChangesInAReadOnlyDocument)
{
    scenario.set(titled("Deux"));
    scenario.set(titled("Trois"));
    // Leaves one step to undo and one to redo, so that both are seen to be refused once the
    // document is read-only.
    history.undo();
    document.setReadOnly(true);

    scenario.set(titled("Refusé"));
    history.redo();
    history.undo();
    EXPECT_EQ(scenario.get(), titled("Deux"));

    scenario.update([](Scenario &edited) { edited.setMetaValue("boardLayout", "grid"); });
    EXPECT_EQ(scenario.get().meta()["boardLayout"], JSONValue("grid"));
    // This undo stops at Deux: the title step beneath waits until the document can be edited
    // again.
    history.undo();
    EXPECT_EQ(scenario.get(), titled("Deux"));

    document.setReadOnly(false);
    history.undo();
    EXPECT_EQ(scenario.get(), original);
}

namespace {

// Comparing the written bytes does not lean on how Scenario defines equality.
QByteArray exactly(const Scenario &scenario)
{
    return JSON::compact(scenario.fields);
}

Scenario described(const QString &description, const Scenario &base = SampleScenarios::generated(7))
{
    return SampleScenarios::withActivityValue(base, "a1", "description", description);
}

/// Keys typed at the end, in the middle and at the start of a long description, some of them erasing.
QString typed(QString text, int key)
{
    // Key 0 goes to the end, key 1 to the middle, key 2 to the start. Key 20 erases at the start,
    // where place - 1 would be -1, so the index is held at 0 and the first character goes.
    const qsizetype place = QList<qsizetype>{text.size(), text.size() / 2, 0}[key % 3];
    if (key % 7 == 6)
        return text.remove(std::max<qsizetype>(place - 1, 0), 1);
    // Every fifth key, unless it erases, inserts an e and a combining accent: two code units for
    // one visible letter.
    return text.insert(place, key % 5 == 4 ? QString("e\u0301") : QString(QChar(u'a' + key % 26)));
}

}

TEST_F(DocumentUndoTest, ManyKeysAreUndoneAndRedoneExactlyAroundAChangeFromElsewhere)
{
    const auto longer = [](const Scenario &base) {
        return SampleScenarios::withActivityValue(base, "a2", "duration", 77);
    };
    constexpr int keyCount = 300;
    QString text = QString("## Titre\n\nDu **gras**, une formule $x^2$ et é.\n").repeated(1000);
    QList<Scenario> states{described(text)};
    // This is a step too, which the loops below never undo; states[n] is the scenario after n
    // keys.
    scenario.set(states.first());
    for (int key = 0; key < keyCount; ++key) {
        // After key 149 the duration of another activity changes without a step. States recorded
        // earlier lack it, so the checks below apply longer to each state; on the later ones it
        // changes nothing.
        if (key == keyCount / 2)
            receive(longer(scenario.get()));
        text = typed(text, key);
        scenario.set(described(text, scenario.get()));
        states.append(scenario.get());
    }

    for (qsizetype state = keyCount - 1; state >= 0; --state) {
        history.undo();
        ASSERT_EQ(exactly(scenario.get()), exactly(longer(states[state]))) << state;
    }
    for (qsizetype state = 1; state <= keyCount; ++state) {
        history.redo();
        ASSERT_EQ(exactly(scenario.get()), exactly(longer(states[state]))) << state;
    }
    EXPECT_FALSE(history.canRedo());
}

TEST(DocumentUndoLimits, TheOldestStepsAreForgotten)
{
    const auto undoCount = [](DocumentUndo &history) {
        int count = 0;
        for (; history.canUndo(); ++count)
            history.undo();
        return count;
    };

    // Eight steps are made each time. The first case is bound by the number of steps, the others
    // by size. In the last a single step is far over the limit of 1000, and yet the newest one can
    // be undone.
    for (const auto &[limits, expected] :
         {std::pair(UndoLimits{5, 100'000'000}, 5), std::pair(UndoLimits{1000, 1'000'000}, 3),
          std::pair(UndoLimits{1000, 1000}, 1)}) {
        const auto document = Binding<Scenario>::holding(titled("Un"));
        DocumentUndo history(
            document, [](const Scenario &) { return true; }, limits);
        QList<Scenario> states{document.get()};
        for (int step = 0; step < 8; ++step) {
            // Each step replaces the whole text, and so keeps 400 KB to give it back.
            history.replace(described(QString(QChar(u'a' + step)).repeated(200'000), document.get()));
            states.append(document.get());
        }
        EXPECT_EQ(undoCount(history), expected);
        // There are nine states, so after five undos the document is at states[3].
        EXPECT_EQ(exactly(document.get()), exactly(states[states.size() - 1 - expected]));
        while (history.canRedo())
            history.redo();
        EXPECT_EQ(exactly(document.get()), exactly(states.last()));
    }
}

TEST(UndoSteps, EachComesBackExactlyThoughTheyDoNotFollowOneAnother)
{
    const QString text = QString("Une ligne de la description.\n").repeated(2000);
    const auto step = [&](int index) {
        // Step 2 has its number at 194 and its accented letter at 62. No step starts from the text
        // where the one before it ended, so none can be rebuilt from its neighbour.
        const QString written = QString(text).insert(index * 97, QString::number(index));
        return UndoSteps::Step{described(written), described(QString(written).insert(index * 31, "e\u0301"))};
    };
    UndoSteps steps;
    for (int index = 0; index < 40; ++index)
        steps.append(step(index));
    for (int index = 39; index >= 0; --index) {
        const UndoSteps::Step taken = steps.takeLast();
        ASSERT_EQ(exactly(taken.before), exactly(step(index).before)) << index;
        ASSERT_EQ(exactly(taken.after), exactly(step(index).after)) << index;
    }
    EXPECT_TRUE(steps.isEmpty());
}
