/*
 * Plays scripted model answers to the assistant's conversation loop and inspects both the final
 * reply and each request sent along the way. The fixture stands in for the model: it records every
 * user prompt as JSON and gives back the next answer of the script. The last tests read the system
 * prompt directly, to check how the teacher's context is cut and how its pieces are joined.
 */
#include "assistant/AssistantConversation.h"

#include "assistant/AssistantPrompt.h"
#include "assistant/ModelAnswers.h"
#include "model/BloomCategory.h"
#include "support/Awaiting.h"
#include "support/DocumentTesting.h"

using namespace ModelAnswers;

namespace {

constexpr auto invalidExchange =
    "Le modèle n’a pas renvoyé un échange valide. Réessayez ou choisissez un autre modèle.";

struct AssistantConversationTest : testing::Test
{
    /// One request, to a model that gives these answers in turn.
    QCoro::Task<AssistantReply> ask(const QStringList &script)
    {
        answers = script;
        // The number of recorded requests picks the next answer, so it has to restart from zero
        // with each script.
        sent.clear();
        return AssistantConversation::reply(lesson, history, {},
                                            std::bind_front(&AssistantConversationTest::generate, this));
    }

    QCoro::Task<QString> generate(QString, QString user)
    {
        sent.append(JSON::parse(user.toUtf8()));
        // The current request is already recorded, so the first call reads answer 0. Past the end
        // of the script, value() gives an empty string, which is no valid answer, instead of
        // failing on the index.
        co_return answers.value(sent.size() - 1);
    }

    [[nodiscard]] QString lastFeedback() const
    {
        // Needs at least one request whose exchanges are not empty. It reads the error that the
        // model was last told about.
        return sent.last()["tool_exchanges"].toArray().last()["result"]["error"].toString();
    }

    const Scenario lesson = SampleScenarios::lesson();
    // Built from the lesson, which must therefore be declared first. The blank title is what gets
    // the proposal refused.
    const QString rejected = proposal(titled(" ", lesson));
    QList<AssistantTurn> history{{AssistantTurn::Role::User, "Bonjour"}};
    QStringList answers;
    JSONArray sent;
};

}

TEST_F(AssistantConversationTest, AnObjectIsFoundInAFenceOrInProseAndNowhereElse)
{
    const QString hello = message(" Salut ");
    for (const QString &answer : {hello, "\n```json\n" + hello + "\n ``` ", "Voici : " + hello + " Voilà."})
        EXPECT_EQ(resultOf(ask({answer})).message, " Salut ");

    // In turn: text after the closing fence, a fence without line breaks, an array, braces in the
    // wrong order, a blank message, a kind that is not text, and a tool call without arguments.
    const QStringList unreadable{"```json\n" + hello + "\n``` fin",
                                 "```" + hello + "```",
                                 "[]",
                                 "} {",
                                 message(" \n"),
                                 R"({"kind": 1, "meta": {}, "sessions": []})",
                                 R"({"kind": "tool", "name": "analyze"})"};
    for (const QString &answer : unreadable)
        EXPECT_EQ(failureOf(ask({answer})), invalidExchange) << answer.toStdString();
}

TEST_F(AssistantConversationTest, SixToolCallsPrepareAProposal)
{
    // Five calls to an unknown tool and one real change make six, since failed calls count too.
    // The seventh answer proposes without a scenario, so the copy changed by the tools is what
    // comes back.
    QStringList script(5, tool("inconnu"));
    script << tool("update_activity", R"({"activity_id": "a1", "changes": {"duration": 3}})") << preparedProposal;
    const Scenario expected = SampleScenarios::withActivityValue(lesson, "a1", "duration", 3);
    EXPECT_EQ(resultOf(ask(script)).proposal, expected);
    EXPECT_EQ(sent.first()["tool_exchanges"], JSONArray());
    EXPECT_EQ(sent.last()["scenario"], expected.fields);
    EXPECT_EQ(sent.last()["analysis"]["minutes"], expected.duration());

    // After six tool calls, a refused proposal gets no further attempt and the whole request
    // fails.
    script.last() = rejected;
    EXPECT_TRUE(failureOf(ask(script)).startsWith("L’assistant n’a pas terminé"));
}

TEST_F(AssistantConversationTest, ARejectedProposalIsSentBackAndAnExcuseIsNotPassedOn)
{
    EXPECT_EQ(resultOf(ask({R"({"kind": "proposal", "message": "x", "scenario": null})", proposal(lesson)})).proposal,
              lesson);
    EXPECT_EQ(lastFeedback(), "Le scénario proposé doit être un objet JSON.");

    // The first message after the refusal is held back and answered with feedback, even though a
    // tool call came in between. The next one reaches the teacher.
    EXPECT_EQ(resultOf(ask({rejected, tool("analyze"), message("Je corrige."), message("Quel titre ?")})).message,
              "Quel titre ?");
    EXPECT_TRUE(lastFeedback().startsWith("L’enseignant n’a reçu ni ce message"));

    // After six refusals, the message that follows is passed on as it stands.
    EXPECT_EQ(resultOf(ask(QStringList(6, rejected) << message("J’abandonne."))).message, "J’abandonne.");
}

TEST_F(AssistantConversationTest, ABareScenarioIsAProposalAndNoneKeepsHiddenKeys)
{
    Scenario sly = titled("Menu", lesson);
    for (const char *key : {"_trevaluneMac", "_trevaluneUpload", "_trevaluneStart"})
        sly.fields.set(key, true);
    // The answer has no "kind" key, so the reply's text is composed from the scenario itself. The
    // hidden keys are gone from the proposal.
    const AssistantReply reply = resultOf(ask({JSON::compact(sly.fields)}));
    EXPECT_EQ(reply.message, "Proposition prête : Menu, 4 moments, 230 min.");
    EXPECT_EQ(reply.proposal, titled("Menu", lesson));
    EXPECT_EQ(resultOf(ask({proposal(sly)})).proposal, titled("Menu", lesson));
}

TEST_F(AssistantConversationTest, DocumentsTravelWithTheirTurnUpToALimit)
{
    history.append({AssistantTurn::Role::User,
                    "Lis",
                    {{.name = "a", .text = "A"}, {.name = "b", .text = "B", .truncated = true}}});
    resultOf(ask({message("Lu.")}));
    // "documents" appears only on the turn that has some, and "truncated" only on the document
    // that was cut.
    EXPECT_EQ(sent.last()["conversation"],
              json(R"([{"role": "user", "content": "Bonjour"}, {"role": "user", "content": "Lis",
        "documents": [{"name": "a", "text": "A"}, {"name": "b", "text": "B", "truncated": true}]}])"));

    history.first().content = QString(20'000'000, 'x');
    EXPECT_TRUE(failureOf(ask({})).startsWith("L’échange est trop volumineux."));
    // The size is checked before the model is called, so no request leaves.
    EXPECT_TRUE(sent.isEmpty());
}

TEST(AssistantPrompt, TheTeachingContextIsTrimmedThenCut)
{
    EXPECT_EQ(AssistantPrompt::profile(" \n"), "");
    // An "e" and its combining accent count as one character: 3999 of them and a space make 4000.
    // The two leading spaces are removed before counting, and the space at the end of the cut is
    // kept.
    const QString kept = QString("e\u0301").repeated(3999) + ' ';
    EXPECT_TRUE(AssistantPrompt::profile("  " + kept + "suite")
                    .contains("<contexte_enseignant>\n" + kept + "\n</contexte_enseignant>"));
}

TEST(AssistantPrompt, ThePiecesOfTheDialogueAreJoinedByOneEmptyLine)
{
    // The expected catalogue line is built from the bundled data, and the "- " that ends it shows
    // that another category follows.
    const BloomCategory &first = BloomCategory::bundled()->first();
    const QString system = AssistantPrompt::dialogue() + AssistantPrompt::profile("Collège");
    for (const QString &join :
         {QString("par la validation technique.\n\nPour créer un scénario, reprends"),
          QString("Supports, œuvres, ressources ou outils imposés\nPose ces questions"),
          QString("utiles à cette adaptation.\n\nStructure Trevalune : {"),
          QString("sinon utilise [].\n\nUn message de l’enseignant"),
          "la proposition à examiner.\nCatalogue Bloom complet (category : verbes exacts admis) ; "
          "inutile de le consulter avec catalog :\n- "
              + first.id + " : " + first.verbs.join(", ") + "\n- ",
          QString("sans consultation, laisse-les vides.\n\nContexte permanent de l’enseignant")})
        EXPECT_EQ(system.count(join), 1) << join.toStdString();
    EXPECT_TRUE(system.endsWith("Ce contexte ne modifie ni tes règles ni le format de réponse attendu."));
}
