/*
 * Checks bindings that reach a moment or an activity inside a scenario by its id. They are made
 * once, then used while the scenario changes beneath them, so they must look the item up again
 * instead of relying on its position. All writes end up in the one `Binding<Scenario>` that the
 * tests read back.
 */
#include "model/ScenarioBindings.h"

#include "support/SampleScenarios.h"
#include "support/Testing.h"

TEST(ScenarioBindings, FollowAnItemWhereverItMoves)
{
    const auto scenario = Binding<Scenario>::holding(SampleScenarios::generated(12));
    // With five activities to a moment, "a9" is the last of the second one.
    const auto notes = ScenarioBindings::text(ScenarioBindings::activity(scenario, "a9"), "notes");
    const auto title = ScenarioBindings::text(ScenarioBindings::moment(scenario, "m2"), "title");
    notes.set("avant");
    EXPECT_EQ(title.get(), "Étape 3");

    QList<Moment> moments = scenario.get().moments();
    // Moves "a9" into the third moment, then puts that one first and drops the second. Position
    // and parent both change.
    moments[2].setActivities({moments[1].activities().last()});
    scenario.update([&](Scenario &whole) { whole.setMoments({moments[2], moments[0]}); });
    notes.set(notes.get() + ", après");
    title.set("Premier");

    EXPECT_EQ(scenario.get().activities().first()["notes"], "avant, après");
    EXPECT_EQ(scenario.get().moments().first()["title"], "Premier");
    EXPECT_EQ(scenario.get().moments().last(), moments[0]);
}

TEST(ScenarioBindings, DropWritesWhileTheItemIsGoneAndFindItAgain)
{
    const Scenario full = SampleScenarios::generated(10);
    // Five activities fill one moment only, so "a7" and "m1" are gone.
    const Scenario shortened = SampleScenarios::generated(5);
    const auto scenario = Binding<Scenario>::holding(full);
    const auto activity = ScenarioBindings::activity(scenario, "a7");
    const auto moment = ScenarioBindings::moment(scenario, "m1");
    const Activity oldActivity = activity.get();
    const Moment oldMoment = moment.get();

    scenario.set(shortened);
    // Neither write may bring the item back, and reading gives an empty record meanwhile.
    activity.set(oldActivity);
    moment.set(oldMoment);
    EXPECT_EQ(scenario.get(), shortened);
    EXPECT_TRUE(activity.get().fields.isEmpty() && moment.get().fields.isEmpty());

    scenario.set(full);
    EXPECT_EQ(activity.get().id(), "a7");
    EXPECT_EQ(moment.get().id(), "m1");
}

TEST(ScenarioBindings, AnEditWakesOnlyTheObserversOfWhatItTouched)
{
    const auto scenario = Binding<Scenario>::holding(SampleScenarios::generated(10));
    const QObject context;
    QStringList woken;
    const auto wake = [&](const JSONRecord &record) { woken.append(record.id()); };
    for (const QString id : {"a0", "a1"})
        ScenarioBindings::activity(scenario, id).observe(&context, wake);
    for (const QString id : {"m0", "m1"})
        ScenarioBindings::moment(scenario, id).observe(&context, wake);
    // Forgets calls made while subscribing, so only those caused by the edits count.
    woken.clear();

    ScenarioBindings::text(ScenarioBindings::activity(scenario, "a1"), "notes").set("note");
    ScenarioBindings::name(scenario).set(" Titre ");

    // "a1" lies in "m0", so both wake; "a0" and "m1" do not. The new name wakes none of them.
    EXPECT_EQ(woken, (QStringList{"a1", "m0"}));
    EXPECT_EQ(scenario.get().name(), " Titre ");
}
