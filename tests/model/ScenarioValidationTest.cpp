/*
 * Checks which documents are refused and with which message. Lenient validation asks for the basic
 * structure and for durations in range; strict validation also asks for unique ids, known
 * pedagogical values, texts, a coherent AIAS choice and a titled, non-empty proposal. Reading with
 * `fromJSON` repairs missing or repeated ids instead of refusing them. One size limit holds for
 * bytes, files and strings alike.
 */
#include "core/Uuid.h"
#include "support/SampleScenarios.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

namespace {

constexpr auto badRoot = "Un scénario doit contenir un objet meta et une liste sessions.";
constexpr auto badMoment = "Chaque moment doit contenir une liste activities.";
constexpr auto badId = "Chaque moment et activité doit avoir un identifiant unique.";
constexpr auto badDuration = "La durée d’une activité doit être comprise entre 0 et 100 000 minutes (0 exclu).";
constexpr auto badTexts = "Description, consignes ou compétences manquantes.";
constexpr auto badAias = "Niveau AIAS invalide.";
constexpr auto incomplete = "La proposition doit avoir un titre, un moment et une activité.";
constexpr auto tooLarge = "Le document dépasse 20 Mo.";

// Gives the message of the error, or an empty string when the document is accepted, so one table
// can hold both outcomes.
QString refusal(const QByteArray &bytes, Validation validation)
{
    return errorOf([&] { return Scenario::decode(bytes, validation); });
}

}

TEST(ScenarioValidation, ChecksTheStructure)
{
    // Each row holds the text, then the lenient and the strict message. Where the two differ, they
    // show the order of the checks: strict validation looks at the ids first, so an activity
    // without id or duration gives `badId` there but `badDuration` in lenient mode.
    const std::tuple<const char *, QString, QString> cases[] = {
        {"[]", badRoot, badRoot},
        {R"({"meta":[],"sessions":[]})", badRoot, badRoot},
        {R"({"meta":{}})", badRoot, badRoot},
        {R"({"meta":{},"sessions":[{}]})", badMoment, badMoment},
        {R"({"meta":{},"sessions":["m"]})", badMoment, badMoment},
        {R"({"meta":{},"sessions":[{"activities":[3]}]})", "Activité invalide.", badId},
        {R"({"meta":{},"sessions":[{"id":"m","activities":[{}]}]})", badDuration, badId},
        {R"({"meta":{"name":"T"},"sessions":[{"id":"m","activities":[]}]})", "", incomplete},
    };
    for (const auto &[text, lenient, strict] : cases) {
        EXPECT_EQ(refusal(text, Validation::Lenient), lenient) << text;
        EXPECT_EQ(refusal(text, Validation::Strict), strict) << text;
    }
}

TEST(ScenarioValidation, ChecksEachActivity)
{
    // The upper bound of the duration is included and zero is not; a number in a string is refused
    // even in lenient mode. The level matters only when the status is "specified": "undecided"
    // passes with level 9, while "specified" needs a number, neither 0 nor absent. The status is
    // case-sensitive.
    const std::tuple<QString, const char *, QString, QString> cases[] = {
        {"duration", "0.5", "", ""},
        {"duration", "100000", "", ""},
        {"duration", "100000.5", badDuration, badDuration},
        {"duration", "0", badDuration, badDuration},
        {"duration", "-5", badDuration, badDuration},
        {"duration", R"("10")", badDuration, badDuration},
        {"duration", "null", badDuration, badDuration},
        {"id", R"("m0")", "", badId},
        {"type", R"("lecture")", "", "Valeur pédagogique invalide pour type."},
        {"evaluationMode", "null", "", "Valeur pédagogique invalide pour evaluationMode."},
        {"description", "1", "", badTexts},
        {"instructions", "null", "", badTexts},
        {"tools", R"("")", "", badTexts},
        {"aias", R"({"status":"undecided","level":9})", "", ""},
        {"aias", R"({"status":"not_applicable"})", "", ""},
        {"aias", R"({"status":"specified","level":5})", "", ""},
        {"aias", R"({"status":"specified","level":"3"})", "", badAias},
        {"aias", R"({"status":"specified","level":0})", "", badAias},
        {"aias", R"({"status":"specified"})", "", badAias},
        {"aias", R"({"status":"Undecided"})", "", badAias},
        {"aias", R"("undecided")", "", badAias},
    };
    for (const auto &[key, value, lenient, strict] : cases) {
        // The sample is otherwise valid in both modes, as the rows with two empty messages show,
        // so a refusal can only come from the replaced value.
        const Scenario scenario =
            SampleScenarios::withActivityValue(SampleScenarios::generated(7), "a6", key, json(value));
        EXPECT_EQ(refusal(JSON::compact(scenario.fields), Validation::Lenient), lenient) << value;
        EXPECT_EQ(refusal(JSON::compact(scenario.fields), Validation::Strict), strict) << value;
    }
}

TEST(ScenarioValidation, AProposalNeedsATitle)
{
    Scenario scenario = SampleScenarios::generated(1);
    // A title made only of white space, the no-break space included, counts as missing.
    scenario.setMetaValue("name", " \u00A0\n");
    EXPECT_EQ(refusal(JSON::compact(scenario.fields), Validation::Strict), incomplete);
}

TEST(ScenarioValidation, TheFirstHolderOfAnIdKeepsItAndTheOthersGetNewOnes)
{
    const Scenario scenario = Scenario::fromJSON(json(R"({"meta":{},"sessions":[
        {"id":"m","activities":[{"id":"é","duration":1},{"id":"e\u0301","duration":1},{"id":7,"duration":1}]},
        {"id":"é","activities":[]}]})"));

    const QList<Activity> activities = scenario.activities();
    EXPECT_EQ(scenario.moments().at(0).id(), "m");
    EXPECT_EQ(activities[0].id(), "é");
    // New ids go to the respelled duplicate, to the activity whose id is a number, and to the
    // moment "é", because an activity read before it holds that id already. Moments and activities
    // share one set of ids.
    for (const QString &id : {activities[1].id(), activities[2].id(), scenario.moments().at(1).id()})
        EXPECT_TRUE(Uuid::parse(id)) << qPrintable(id);
    // Reading the repaired fields again must change nothing, or ids would shift at every opening.
    EXPECT_EQ(Scenario::fromJSON(scenario.fields), scenario);
}

TEST(ScenarioValidation, TheSizeLimitIsInclusiveAndHoldsOnEveryWayIn)
{
    // The padding is spaces, which JSON allows after the document, so this is a valid text of
    // exactly 20,000,000 bytes.
    QByteArray bytes = QByteArray(R"({"meta":{},"sessions":[]})").leftJustified(20'000'000);
    EXPECT_EQ(refusal(bytes, Validation::Lenient), "");

    // The extra byte also makes the JSON malformed. Getting the size message shows that the size
    // is checked before the parsing.
    bytes += '!';
    const ScratchFolder folder;
    EXPECT_EQ(refusal(bytes, Validation::Lenient), tooLarge);
    EXPECT_EQ(errorOf([&] { return Scenario::readFile(folder.write("large.json", bytes)); }), tooLarge);
    EXPECT_EQ(errorOf([&] { return Scenario::fromJSON(QString(bytes)); }), tooLarge);
}
