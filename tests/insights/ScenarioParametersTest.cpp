/*
 * Checks how single parameters are read from and written to a scenario's metadata, without any
 * widget. Reading accepts whatever is stored and falls back to something usable, while writing
 * stores the expected type within its limits. The designed duration is then worked out from the
 * activities and the length of a day.
 */
#include "insights/ScenarioParameters.h"

#include "support/SampleScenarios.h"
#include "support/Testing.h"

#include <cmath>

namespace {

Binding<Scenario> withMeta(const char *meta)
{
    return Binding<Scenario>::holding({{{"meta", json(meta)}}});
}

}

TEST(ScenarioParameters, ReadsAnyKindOfValueAndWritesTheExpectedOne)
{
    const auto scenario = withMeta(R"({"name": 2024.5, "trainers": true, "dayHours": "8"})");
    // Text shows a number with a decimal comma but ignores a boolean. A number stored as text
    // reads as 0, whereas an absent day length reads as 7.
    EXPECT_EQ(ScenarioParameters::text(scenario, "name").get(), "2024,5");
    EXPECT_EQ(ScenarioParameters::text(scenario, "trainers").get(), "");
    EXPECT_EQ(ScenarioParameters::number(scenario, ScenarioParameters::dayHours).get(), 0);
    EXPECT_EQ(ScenarioParameters::number(withMeta("null"), ScenarioParameters::dayHours).get(), 7);

    ScenarioParameters::text(scenario, "name").set("");
    ScenarioParameters::number(scenario, ScenarioParameters::dayHours).set(7.5);
    // "trainers" was read but never set, so its odd value remains.
    EXPECT_EQ(JSONValue(scenario.get().meta()), json(R"({"name": "", "trainers": true, "dayHours": 7.5})"));
}

TEST(ScenarioParameters, KeepsNumbersWithinTheirLimits)
{
    const auto hours = ScenarioParameters::number(withMeta("{}"), ScenarioParameters::dayHours);
    // All rows write through one binding, so their order counts: NaN is expected to give the
    // 100000 that the row before has already stored.
    for (const auto &[typed, stored] : QList<QPair<double, double>>{{250'000, 100'000}, {NAN, 100'000}, {0, 1}}) {
        hours.set(typed);
        EXPECT_EQ(hours.get(), stored) << typed;
    }
}

TEST(ScenarioParameters, CountsTheDesignedDurationInTheScenariosOwnDays)
{
    // The 500.9 minutes count as 500. A default day of 7 hours is 420 minutes, which leaves 80, or
    // 1 h 20. A day of 7.5 hours is 450 and leaves 50. The text "7" reads as 0 and is raised to 1
    // hour, which gives 8 days and 20 minutes. A huge day must not overflow: it simply never
    // fills.
    const QList<QPair<const char *, QString>> cases{
        {"{}", "1 j  1 h  20 min"},
        {R"({"dayHours": 7.5})", "1 j  0 h  50 min"},
        {R"({"dayHours": "7"})", "8 j  0 h  20 min"},
        {R"({"dayHours": 1e308})", "0 j  8 h  20 min"},
    };
    Scenario scenario = SampleScenarios::withActivityValue(SampleScenarios::generated(1), "a0", "duration", 500.9);
    for (const auto &[meta, expected] : cases) {
        scenario.setMeta(json(meta).toObject());
        EXPECT_EQ(ScenarioParameters::designedDuration(scenario), expected) << meta;
    }
}
