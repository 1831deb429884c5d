/*
 * Calls the assistant's tools by name with JSON arguments, as a model would, and checks the result
 * and the state of the working copy. The tools change the copy, while the original lesson is
 * passed along as the reference. Refusals are compared by the start of their message, and each
 * must leave the copy untouched. The last tests cover the comparison of a candidate with its
 * original, and the analysis of incomplete scenarios.
 */
#include "assistant/AssistantTools.h"

#include "support/SampleScenarios.h"
#include "support/Testing.h"

namespace {

struct AssistantToolsTest : testing::Test
{
    // Changes accumulate in the copy from one call to the next, so a test that needs a fresh start
    // has to reset it.
    JSONObject run(const QString &name, const QString &arguments)
    {
        return AssistantTools::run(name, JSON::parse(arguments.toUtf8()).toObject(), copy, lesson);
    }

    /// The arguments of a complete new moment; later keys replace earlier ones.
    static QString newMoment(const QString &activityKeys = {}, const QString &keys = {})
    {
        // The text stops inside the activity, then inside the outer object, so each addition must
        // begin with its own comma, as in `, "index": 0`.
        return R"({"moment": {"id": "m0", "title": "Quiz", "activities": [{"id": "a0", "type": "practice",
            "teachingMode": "guided", "aias": {"status": "not_applicable"}, "description": "Quiz",
            "instructions": "Réponds.", "duration": 7)"
               + activityKeys + "}]}" + keys + "}";
    }

    const Scenario lesson = SampleScenarios::lesson();
    Scenario copy = lesson;
};

}

TEST_F(AssistantToolsTest, CataloguesAreSearchedAndPaged)
{
    // The spaces and the capitals of the search must not prevent the match.
    const JSONObject found = run("catalog", R"({"topic": "bloom", "search": " RECITER "})");
    EXPECT_EQ(found["total"], 1);
    EXPECT_EQ(found["items"].toArray().value(0)["id"], "memoriser");

    const JSONObject end = run("catalog", R"({"topic": "competencies", "framework": "crcn", "offset": 15})");
    EXPECT_EQ(end["total"], 16);
    EXPECT_EQ(end["items"].toArray().size(), 1);
    // On the last page the key is present with a null value, rather than left out. Position 15 of
    // 16 leaves one item.
    EXPECT_TRUE(end.contains("nextOffset") && end["nextOffset"].isNull());

    EXPECT_TRUE(run("catalog", R"({"topic": "school_levels", "system": "france"})")["items"].toArray().contains(
        json(R"({"id": "fr-4e", "label": "4e"})")));
}

TEST_F(AssistantToolsTest, ChangesGetNewIdsAndKeepTheRest)
{
    const JSONObject added = run("add_moment", newMoment({}, R"(, "index": 0)"));
    // The ids returned must be those now in the copy, since the model needs them to refer to the
    // new moment in later calls.
    EXPECT_EQ(added["moment_id"], copy.moments().first().id());
    EXPECT_EQ(added["activity_ids"], JSONArray{copy.activities().first().id()});
    EXPECT_EQ(added["minutes"], 7);
    EXPECT_EQ(copy.moments().sliced(1), lesson.moments());

    copy = lesson;
    run("update_activity", R"({"activity_id": "a4", "changes": {"notes": "Vite."}})");
    EXPECT_EQ(copy, SampleScenarios::withActivityValue(lesson, "a4", "notes", "Vite."));

    const JSONValue id =
        run("add_outcome", R"({"category": "memoriser", "verb": "Citer", "text": " Citer. "})")["outcome_id"];
    // The outcome lands in the fourth place, with its text trimmed and the category's label filled
    // in, though the call did not supply one.
    EXPECT_EQ(copy.meta()["sliders"].toArray().value(3), (JSONObject{{"id", id},
                                                                     {"category", "memoriser"},
                                                                     {"categoryLabel", "Mémoriser"},
                                                                     {"verb", "Citer"},
                                                                     {"text", "Citer."}}));
    EXPECT_TRUE(run("validate", "{}")["valid"].isTrue());
}

TEST_F(AssistantToolsTest, ARefusalLeavesTheWorkingCopyAlone)
{
    // Each case gives the tool, its arguments and the start of the expected message. A null
    // position is refused, whereas leaving it out is allowed, and "citer" fails where "Citer"
    // passes, because the verb must match exactly. The null "aias" replaces the valid one given
    // earlier in the same object.
    const std::tuple<QString, QString, QString> cases[] = {
        {"publish", "{}", "Cet outil n’est pas"},
        {"catalog", R"({"topic": "élèves"})", "Catalogue inconnu."},
        {"catalog", R"({"topic": "competencies"})", "Choisissez un référentiel"},
        {"catalog", R"({"topic": "competencies", "framework": "crcn", "group": "x"})", "Choisissez un domaine"},
        {"catalog", R"({"topic": "school_levels", "system": "lune"})", "Choisissez un système"},
        {"catalog", R"({"topic": "bloom", "offset": 2.5})", "La position"},
        {"catalog", R"({"topic": "bloom", "offset": null})", "La position"},
        {"add_outcome", R"({"category": "memoriser", "verb": "citer", "text": "x"})", "Choisissez une catégorie"},
        {"add_moment", R"({"moment": {"title": "Vide", "activities": []}})", "Le nouveau moment"},
        {"add_moment", R"({"moment": {"title": "Faux", "activities": [3]}})", "Activité invalide."},
        {"add_moment", newMoment(R"(, "aias": null)"), "Définissez le type"},
        {"add_moment", newMoment(R"(, "tools": ["inventée"])"), "Une compétence ajoutée"},
        {"add_moment", newMoment({}, R"(, "index": 5)"), "La position"},
        {"update_activity", R"({"activity_id": "a0", "changes": {"id": "x"}})", "Précisez l’activité"},
        {"update_activity", R"({"activity_id": "zz", "changes": {"notes": ""}})", "Cette activité n’existe pas"},
        {"update_activity", R"({"activity_id": "a0", "changes": {"duration": 0}})", "La durée d’une activité"},
    };
    for (const auto &each : cases) {
        const QString error = errorOf([&] { return run(get<0>(each), get<1>(each)); });
        // Comparing the beginnings as strings prints the real message when a case fails.
        EXPECT_EQ(error.left(get<2>(each).size()), get<2>(each));
        EXPECT_EQ(copy, lesson);
    }
}

TEST_F(AssistantToolsTest, OnlyWhatIsNewIsHeldAgainstTheCatalogues)
{
    // The original already holds an unknown skill, an outcome without a verb and an unknown school
    // system. None of them may block a later change elsewhere.
    Scenario odd = SampleScenarios::withActivityValue(lesson, "a0", "tools", JSONArray{"ancienne"});
    odd.setMetaValue("sliders", json(R"([{"text": "Sans verbe"}])"));
    odd.setMetaValue("schoolSystem", "lune");
    // An outcome kept word for word passes even without a verb, but rewording it makes it a new
    // one, held to the catalogue. In the same way, the unknown system is tolerated until the
    // system or the level changes.
    const std::tuple<QString, const char *, QString> cases[] = {
        {"sliders", R"([{"text": "Sans verbe"}, {"category": "memoriser", "verb": "Citer", "text": "x"}])", ""},
        {"sliders", R"([{"text": "Reformulé"}])", "Un acquis ajouté"},
        {"sliders", "null", "Les acquis d’app"},
        {"schoolSystem", R"("france")", ""},
        {"schoolSystem", R"("")", "Le système scola"},
        {"schoolLevel", R"("fr-3e")", "Le système scola"},
    };
    for (const auto &[key, value, error] : cases) {
        // The unknown skill is new to this activity but not to the scenario, so it is accepted.
        Scenario candidate = SampleScenarios::withActivityValue(odd, "a1", "tools", JSONArray{"ancienne"});
        candidate.setMetaValue(key, json(value));
        // Only sixteen characters are compared, which is why the expected messages stop in
        // mid-word. An empty one means that the candidate is accepted.
        EXPECT_EQ(errorOf([&] { return AssistantTools::validated(candidate, odd); }).left(16), error) << value;
    }
}

TEST_F(AssistantToolsTest, TheAnalysisReadsAnyScenario)
{
    copy = {json(R"({"meta": {"learningDays": 2, "learningMinutes": 30}, "sessions": [
        {"id": "m0", "objectives": " ", "activities": [{"type": "read"}, {"type": "read", "duration": "5"}]},
        {"id": "m1", "activities": [{"duration": 2.5, "groupMode": "whole"}]}]})")
                .toObject()};
    // The two "read" activities count 10 minutes together, though one has no duration and the
    // other gives it as text; the third adds 2.5, hence 12.5. The plan is 2 days of 420 minutes
    // plus 30, or 870. Missing values are grouped under an empty key. Blank objectives still count
    // as present, so only "m1", which has none, is listed.
    EXPECT_EQ(run("analyze", "{}"), json(R"({"minutes": 12.5, "planned_minutes": 870, "activities": 3, "moments": 2,
        "minutes_by_type": {"read": 10, "": 2.5}, "minutes_by_evaluation": {"": 12.5},
        "minutes_by_group": {"": 10, "whole": 2.5}, "moments_without_objectives": ["m1"]})")
                                        .toObject());
}
