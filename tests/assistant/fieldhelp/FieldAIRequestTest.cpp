/*
 * Pins down what a language model is told about a form field and which of its replies count.
 * system() gives the instructions, user() wraps the field and the request as JSON, payload()
 * describes the scenario around it, and text() takes the wording out of a reply. The expected
 * values also show what stays out, such as notes and designers.
 */
#include "assistant/fieldhelp/FieldAIRequest.h"

#include "support/Testing.h"

namespace {

JSONObject object(const char *text)
{
    return json(text).toObject();
}

}

TEST(FieldAIRequest, ThePromptNamesThePurposeTheActionAndTheTeachingContext)
{
    FieldAIRequest request{
        .purpose = {FieldAIPurpose::Kind::Outcome, "Créer %2", ""}, .action = FieldAIAction::Shorten, .profile = " \n"};
    const QString bare = request.system();
    const QStringList lines = bare.split('\n');
    // A profile of blanks counts as none, so the prompt ends before the permanent context.
    ASSERT_EQ(lines.size(), 9);
    // The level itself holds %2, which must come out untouched: filling the template with one
    // arg() after another would put the verb there.
    EXPECT_EQ(lines[1], "Rédige un seul acquis observable. Niveau de Bloom : Créer %2. Verbe choisi : à préciser. "
                        "Respecte ce verbe lorsqu’il est renseigné.");
    EXPECT_TRUE(lines[2].startsWith("Raccourcis"));

    request.profile = "SVT au collège";
    EXPECT_TRUE(request.system().startsWith(bare + "\n\nContexte permanent"));
    EXPECT_TRUE(request.system().contains("\nSVT au collège\n"));
}

TEST(FieldAIRequest, TheScenarioIsToldByItsParametersAndOutcomesAlone)
{
    const auto told = [](const char *scenario) { return FieldAIContext{Scenario{object(scenario)}}.payload(); };
    EXPECT_EQ(told("{}"), object(R"({"scenario": {"outcomes": []}})"));
    // A known school system becomes its label, an unknown level passes as it stands, and the 3
    // among the sliders gives an empty outcome.
    EXPECT_EQ(told(R"({"sessions": [{}], "meta": {"name": "Eau", "sizeClass": 24, "designers": "Claire",
                       "schoolSystem": "suisse-romande", "schoolLevel": "inconnu",
                       "sliders": [{"id": "o", "category": "c", "categoryLabel": "C", "verb": "v", "text": "t"}, 3]}})"),
              object(R"({"scenario": {"name": "Eau", "sizeClass": 24, "schoolSystem": "Suisse romande",
                         "schoolLevel": "inconnu", "outcomes": [{"categoryLabel": "C", "verb": "v", "text": "t"}, {}]}})"));
}

TEST(FieldAIRequest, AMomentListsItsActivitiesUnlessTheFieldBelongsToOne)
{
    const Moment moment{{object(R"({"id": "m", "title": "T", "notes": "privé", "activities": [
        {"description": "D", "type": "rêver", "groupMode": "subgroups", "notes": "privé"}, {"duration": "5"}]})")}};
    FieldAIRequest request{.label = "Objectifs", .instruction = " \\sqrt ", .original = "a"};
    EXPECT_EQ(JSON::parse(request.user().toUtf8()),
              json(R"({"field": "Objectifs", "current_text": "a", "request": " \\sqrt "})"));

    request.context.moment = moment;
    // Without a duration an activity counts 10, with the string "5" it counts 0, and the moment
    // adds them up to 10.
    EXPECT_EQ(request.context.payload(), object(R"({"moment": {"title": "T", "duration": 10, "activities": [
        {"description": "D", "duration": 10, "type": "rêver"}, {"description": "", "duration": 0, "type": ""}]}})"));

    request.context.activity = moment.activities().first();
    EXPECT_EQ(request.context.payload(), object(R"({"moment": {"title": "T", "duration": 10}, "activity": {
        "description": "D", "instructions": "", "duration": 10, "type": "rêver", "groupMode": "Sous-groupes",
        "teachingMode": "", "locationMode": "", "syncMode": "", "evaluationMode": ""}})"));
}

TEST(FieldAIRequest, OnlyAJSONObjectWithATextIsAReply)
{
    // The wrapper takes 22 bytes of UTF-8, é being two, so 100,001 bytes are 100,000 characters:
    // the limit probed below is in bytes.
    const auto padded = [](qsizetype bytes) { return R"({"text":"mot","é":")" + QString(bytes - 22, 'a') + "\"}"; };
    for (const QString &reply :
         QStringList{R"( {"text": "  mot\n", "note": 1} )", "```json\n{\"text\": \"mot\"}\n```\n", padded(100'000)})
        EXPECT_EQ(FieldAIRequest::text(reply), "mot");

    // Among the refused are prose before the object, the invalid JSON escape \s and a code fence
    // that is not closed.
    for (const QString &reply :
         QStringList{"", "mot", R"(Voici : {"text": "mot"})", R"({"text": " "})", R"({"text": 1})", R"(["mot"])",
                     R"({"text": "$\sqrt{2}$"})", "```\n{\"text\": \"mot\"}", padded(100'001)}) {
        EXPECT_EQ(
            errorOf([&] { return FieldAIRequest::text(reply); }),
            "Le modèle n’a pas renvoyé de texte utilisable. Réessayez ou choisissez un autre modèle dans les réglages.")
            << qPrintable(reply.left(40));
    }
}
