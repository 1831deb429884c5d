/*
 * Pins down how the typed accessors relate to the raw JSON kept in `fields`. Reading is tolerant:
 * a value of the wrong type gives a neutral one instead of an error, while unknown keys stay in
 * `fields` and come out again on writing. The blanks are compared as whole objects, so a default
 * that is added, dropped or changed shows up here.
 */
#include "core/Uuid.h"
#include "support/SampleScenarios.h"
#include "support/Testing.h"

TEST(Scenario, UnknownKeysAndSpellingsSurviveReadingEditingAndWriting)
{
    // The same template gives both the input and the expected output, compared byte for byte, so
    // it has to be in compact form already, key order and the absence of spaces included.
    const QString text =
        R"({"meta":{"name":"%1","x":{"y":[null]}},"sessions":[{"activities":[{"aias":{"x":1},"duration":%2,"id":"a","x":"é"}],"id":"%1","x":[]}],"x":1.5})";
    const Scenario read = Scenario::decode(text.arg("e\u0301", "5").toUtf8(), Validation::Lenient);

    const Scenario edited = SampleScenarios::withActivityValue(read, "a", "duration", 20);

    // The decomposed accent has to be written back as it was read. Normalising it on the way would
    // change the user's bytes.
    EXPECT_EQ(JSON::compact(edited.fields), text.arg("e\u0301", "20").toUtf8());
    // Equality is looser than the bytes: the composed and the decomposed spelling of the same name
    // and id count as equal.
    EXPECT_EQ(read, Scenario::decode(text.arg("é", "5").toUtf8(), Validation::Lenient));
}

TEST(Scenario, ReadsMalformedContentAsNeutralValues)
{
    Scenario scenario{
        json(R"({"meta":3,"sessions":[1,{"id":7,"activities":[{},3,{"duration":"15"},{"duration":2.5}]}]})")
            .toObject()};

    EXPECT_EQ(scenario.name(), "");
    EXPECT_EQ(scenario.moments().at(1).id(), "");
    // Nothing is skipped: the empty object and the bare 3 count as activities too.
    EXPECT_EQ(scenario.activityCount(), 4);
    // The last activity gives 2.5, so the three without a numeric duration have to add 20
    // together.
    EXPECT_EQ(scenario.duration(), 22.5);
    // Writing back what was read turns the session that was a bare 1 into an empty object.
    scenario.setMoments(scenario.moments());
    EXPECT_EQ(scenario.fields["sessions"].toArray().first(), json("{}"));
}

TEST(Scenario, BlanksHoldTheDefaultsOfTheFileFormat)
{
    EXPECT_EQ(Scenario::blank().fields,
              json(R"({"meta":{"name":"Sans titre","uiLanguage":"fr","dayHours":7,"sliders":[]},
        "sessions":[],"allNotesExpanded":false,"intentionsCollapsed":false,"topPanelCollapsed":true})")
                  .toObject());
    // The id is left out because each blank gets a new one; its form and its novelty are checked
    // below.
    EXPECT_EQ(Moment::blank("T").fields.without({"id"}), json(R"({"title":"T","objectives":"","intentions":"",
        "notes":"","notesExpanded":false,"activities":[]})")
                                                             .toObject());
    EXPECT_EQ(Activity::blank().fields.without({"id"}), json(R"({"type":"undefined","duration":10,"groupMode":"whole",
        "teachingMode":"undefined","syncMode":"sync","locationMode":"onsite","evaluationMode":"none","description":"",
        "instructions":"","notes":"","tools":[],"aias":{"version":"2.1","status":"undecided","level":null}})")
                                                            .toObject());
    EXPECT_TRUE(Uuid::parse(Moment::blank("T").id()));
    EXPECT_NE(Activity::blank().id(), Activity::blank().id());
}

TEST(Activity, ReadsItsAiasChoice)
{
    // A level counts only when the status is "specified" and the level is a whole number in range.
    // 6, 2.5 and true are neither clamped, rounded nor converted: they fall back to "undecided",
    // as does a missing status.
    const std::pair<const char *, QString> cases[] = {
        {R"({"status":"specified","level":3})", "3"},
        {R"({"status":"specified","level":6})", "undecided"},
        {R"({"status":"specified","level":2.5})", "undecided"},
        {R"({"status":"specified","level":true})", "undecided"},
        {R"({"status":"not_applicable","level":4})", "not_applicable"},
        {R"({"level":4})", "undecided"},
    };
    for (const auto &[aias, selection] : cases) {
        Activity activity;
        activity.fields.set("aias", json(aias));
        EXPECT_EQ(activity.aiasSelection(), selection) << aias;
    }
}

TEST(Activity, WritesItsAiasChoiceAndKeepsTheOtherKeys)
{
    // A selection that parses as a whole number becomes a level, so "+4" gives 4. One that
    // doesn't, such as " 4" with its space, becomes the status as it stands and clears the level.
    // The range isn't checked on writing, hence the 7.
    const std::pair<QString, const char *> cases[] = {
        {"+4", R"({"version":null,"x":1,"status":"specified","level":4})"},
        {" 4", R"({"version":null,"x":1,"status":" 4","level":null})"},
        {"7", R"({"version":null,"x":1,"status":"specified","level":7})"},
        {"not_applicable", R"({"version":null,"x":1,"status":"not_applicable","level":null})"},
    };
    for (const auto &[selection, aias] : cases) {
        Activity activity;
        activity.fields.set("aias", json(R"({"version":null,"x":1,"status":"specified","level":2})"));
        activity.setAiasSelection(selection);
        EXPECT_EQ(activity.fields["aias"], json(aias));
    }
}

TEST(Moment, ItsMainTypeIsTheOneThatTakesMostTime)
{
    // Durations are added up by type. Two "practice" activities without a duration still outweigh
    // 15 minutes of "read", so a missing duration can't count as zero. An activity without a type
    // gives "", whereas a moment without activities gives "undefined".
    const std::pair<const char *, QString> cases[] = {
        {R"([{"type":"read","duration":15},{"type":"practice"},{"type":"practice"}])", "practice"},
        {R"([{"type":"discuss","duration":"30"}])", "discuss"},
        {"[{}]", ""},
        {"[]", "undefined"},
    };
    for (const auto &[activities, type] : cases) {
        Moment moment;
        moment.fields.set("activities", json(activities));
        EXPECT_EQ(moment.mainType(), type);
    }
}
