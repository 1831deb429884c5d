/*
 * Checks the functions that turn text typed or edited by people into scenario values: choices,
 * durations, learning time, outcomes, schools, AIAS levels and competencies. Each test runs a
 * table of inputs or a few direct calls. Together they fix how far a reading may be lenient about
 * case, accents and separators, and where it has to stop: an activity duration is refused with an
 * error, while other unreadable text gives a default or is kept as written.
 */
#include "interchange/import/ImportValues.h"

#include "support/Testing.h"

using namespace ImportValues;

TEST(ImportValues, RecognisesChoicesByIdLabelOrAlias)
{
    // Case, accents, no-break spaces and outer white space do not count, but a missing hyphen
    // does: "sous groupes" ends as "whole". Text without a match gives a value that depends on the
    // key, such as "undefined" or "none".
    const std::array<QString, 3> cases[] = {
        {"type", " lire /\u00A0regarder / ECOUTER\n", "read"},
        {"type", "ACQUISITION", "read"},
        {"type", "", "undefined"},
        {"teachingMode", "Dirigé par l’enseignant", "directed"},
        {"teachingMode", "Travail en autonomie", "undefined"},
        {"groupMode", "subgroups", "subgroups"},
        {"groupMode", "sous groupes", "whole"},
        {"locationMode", "Sur le terrain", "location_based"},
        {"locationMode", "Production", "onsite"},
        {"evaluationMode", "Certifying", "certificative"},
        {"assessment", "Formative", "formative"},
        {"assessment", "Production", "none"},
    };
    for (const auto &[key, text, id] : cases)
        EXPECT_EQ(choice(text, key), id) << qPrintable(text);
}

TEST(ImportValues, ReadsDurationsAndRefusesAnythingElse)
{
    // A blank or a dash means the default of 10 minutes. The upper limit of 100000 is itself
    // allowed, and the error quotes the text with its outer spaces.
    const std::pair<QString, double> cases[] = {
        {" ", 10}, {"-", 10}, {"45", 45}, {" 12,5\u00A0min ", 12.5}, {"90MINUTES", 90}, {"100000", 100'000}};
    for (const auto &[text, minutes] : cases)
        EXPECT_EQ(duration(text), minutes);
    for (const QString text : {"1 h", "0", "100001", " -5", "1 200"}) {
        EXPECT_EQ(errorOf([&] { return duration(text); }),
                  "Durée d’activité invalide : « " + text + " ». Indiquez un nombre positif de minutes.");
    }
}

TEST(ImportValues, ReadsALearningTime)
{
    // The order is days, hours, minutes, and a bare number counts as minutes. "1,5 h" stays 1.5
    // hours instead of being split, and "2h30" gives zeros rather than a partial reading. 1e999
    // overflows a double and must not be stored as infinity.
    const std::pair<QString, JSONArray> cases[] = {
        {"2 Jours 3 h 30 min", {2, 3, 30}},
        {"1,5 h", {0, 1.5, 0}},
        {"90", {0, 0, 90}},
        {"+1e2", {0, 0, 100}},
        {"2h30", {0, 0, 0}},
        {"nan", {0, 0, 0}},
        {"inf", {0, 0, 0}},
        {"1e999", {0, 0, 0}},
    };
    for (const auto &[text, expected] : cases) {
        Scenario scenario = Scenario::blank();
        learningTime(text, scenario);
        const JSONObject meta = scenario.meta();
        EXPECT_EQ((JSONArray{meta["learningDays"], meta["learningHours"], meta["learningMinutes"]}), expected);
    }
}

TEST(ImportValues, SplitsOutcomesIntoVerbAndText)
{
    QStringList found;
    // Only the first colon separates the verb, so "Comparer: a : b" keeps "a : b" as its text.
    // Empty pieces and a lone dash are dropped.
    for (const JSONValue &outcome : outcomes("- Analyser : les causes\n• Comparer: a : b;; - | Seul"))
        found.append(outcome["verb"].toString() + '/' + outcome["text"].toString());
    EXPECT_EQ(found, (QStringList{"Analyser/les causes", "Comparer/a : b", "/Seul"}));
}

TEST(ImportValues, FindsALevelOnlyWithinItsSystem)
{
    EXPECT_EQ(school("belgique – communaute FRANCAISE"), "belgique-francaise");
    EXPECT_EQ(school("4E", "france"), "fr-4e");
    EXPECT_EQ(school(" 4E ", ""), "4E");
}

TEST(ImportValues, ReadsTheAiasLevel)
{
    // "13" holds digits that are levels on their own, yet must not be read as 1 or 3.
    const std::pair<QString, QString> cases[] = {
        {"3 · Collaboration", "3"},          {"Niveau 5", "5"}, {"13", "undecided"}, {"N/A", "not_applicable"},
        {"Non pertinent", "not_applicable"}, {"", "undecided"},
    };
    for (const auto &[text, selection] : cases) {
        Activity activity;
        aias(text, activity);
        EXPECT_EQ(activity.aiasSelection(), selection);
    }
}

TEST(ImportValues, NamesCompetenciesOnlyWhenTheWholePieceIsUnambiguous)
{
    // A comma splits only when both sides are known: "D4, Tableur" stays whole, but a semicolon or
    // a bar divides it. "1.2" alone stays text because two frameworks have that number. The commas
    // inside the long DigComp label must not cut it.
    const std::pair<QString, JSONArray> cases[] = {
        {"d4, crcn-1-2", {"socle-d4", "crcn-1-2"}},
        {"D4 et crcn-1-2", {"D4 et crcn-1-2"}},
        {"D4, Tableur", {"D4, Tableur"}},
        {" Tableur ; - | D4", {"Tableur", "socle-d4"}},
        {"1.2", {"1.2"}},
        {"DigComp 2.2 1.2", {"digcomp-1-2"}},
        {"1.2 · Évaluation des données, des informations et des contenus numériques, D4", {"digcomp-1-2", "socle-d4"}},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(tools(text), expected);
}
