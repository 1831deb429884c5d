/*
 * Exercises the assistant's state between messages: proposal, baseline, attachments, errors and
 * history. One fixture uses a scripted provider, sends a message, supplies the answer and waits
 * until the model is idle. The other signs in to a ChatGPT account on a local server and keeps a
 * request unanswered, so its tests can refuse it or sign out midway.
 */
#include "assistant/AssistantModel.h"

#include "ai/accounts/AccountsTesting.h"
#include "assistant/ModelAnswers.h"
#include "assistant/ModelWatcher.h"
#include "support/DocumentTesting.h"
#include "support/ScriptedProvider.h"

using namespace ModelAnswers;

namespace {

struct AssistantModelTest : AccountsTest
{
    AssistantModelTest()
    {
        // The members, provider included, are constructed before this body runs, so the settings
        // are built on preferences that the provider has already received. The model refers to
        // them and comes last.
        ai.emplace(AIEnvironment{*preferences, keyring});
        model.emplace(*ai);
    }

    bool send(const QString &text) { return model->send(text, scenario, ai->settings.configuration()); }

    // Returns once the model is idle, whether the answer was accepted or not. A failed assertion
    // leaves only this helper, not the test that calls it.
    void exchange(const QString &text, const QString &answer)
    {
        ASSERT_TRUE(send(text));
        provider.say(answer);
        runUntil([this] { return !model->busy(); });
    }

    // Waits for the files to be read. Tests that need the moment before that call the model
    // directly.
    void attach(const QStringList &paths)
    {
        model->attach(paths);
        runUntil([this] { return !model->isReading(); });
    }

    [[nodiscard]] QStringList sentTurns() const
    {
        QStringList contents;
        for (const JSONValue &turn : provider.user()["conversation"].toArray())
            contents.append(turn["content"].toString());
        return contents;
    }

    ScriptedProvider provider{*preferences};
    Scenario scenario = titled("Plan");
    std::optional<AssistantModel> model;
};

struct ChatGPTAssistantTest : AccountsTest
{
    ChatGPTAssistantTest()
    {
        ai->settings.selectProvider(AIProvider::ChatGPT);
        ai->settings.selectModel("gpt-a");
        signIn();
        model.emplace(*ai);
        watcher.emplace(*ai);
        QObject::connect(&*watcher, &ModelWatcher::interrupted, &*model, &AssistantModel::cancel);
        // The path is held before the message is sent, so each test starts with its request
        // pending.
        hold("/v1/responses");
        model->send("Bonjour", titled("Plan"), ai->settings.configuration());
    }

    std::optional<AssistantModel> model;
    std::optional<ModelWatcher> watcher;
};

}

TEST_F(AssistantModelTest, SuccessiveProposalsShareTheFirstBaseline)
{
    ai->settings.setTeacherProfile("Collège rural");
    model->beginCreation();
    // A second start adds no second greeting: the turns checked below hold a single one before
    // "Un".
    model->beginCreation();
    exchange(" Un ", proposal(titled("Premier"), "P1"));
    EXPECT_TRUE(provider.system().contains("Collège rural"));
    exchange("Deux", proposal(titled("Second"), "P2"));
    exchange("Pourquoi ?", message("Parce que."));
    // The request carries the latest proposal as its scenario, while the baseline remains the
    // scenario that was open at the start.
    EXPECT_EQ(provider.user()["scenario"], titled("Second").fields);
    EXPECT_EQ(model->proposal(), titled("Second"));
    EXPECT_EQ(model->baseline(), scenario);

    model->discard();
    exchange("Bon", message("Bien."));
    // Once the proposal is discarded, the open scenario is sent again, and the conversation keeps
    // a line about the refusal.
    EXPECT_EQ(provider.user()["scenario"], scenario.fields);
    EXPECT_TRUE(sentTurns().first().contains("Je tiens compte de votre contexte"));
    EXPECT_EQ(sentTurns().sliced(1), (QStringList{"Un", "P1", "Deux", "P2", "Pourquoi ?", "Parce que.",
                                                  "Proposition écartée. Le scénario ouvert est conservé.", "Bon"}));
}

TEST_F(AssistantModelTest, AFailedMessageGivesItsDocumentsBackAndStaysOutOfTheHistory)
{
    attach({folder.write("cours.txt", "Les volcans")});
    // This answer is not JSON, so the exchange fails. The document returns to the pending
    // attachments, although the message shown still names it.
    exchange("Lis", "Désolé.");
    EXPECT_EQ(model->messages().last().attachments, QStringList{"cours.txt"});
    EXPECT_EQ(model->attachments().size(), 1);

    // A blank text is accepted while documents are pending, and a standard sentence replaces it.
    // Once they have been sent, the same blank text is refused.
    exchange(" ", message("Lu."));
    EXPECT_EQ(sentTurns(), QStringList{"Voici mes documents."});
    EXPECT_EQ(model->error(), "");
    EXPECT_FALSE(send(" "));

    ai->settings.selectModel("");
    send("Encore");
    EXPECT_EQ(model->error(), "Choisissez un modèle dans les réglages de l’assistant.");
    EXPECT_FALSE(model->busy());
}

TEST_F(AssistantModelTest, AttachmentsAreLimitedPerMessageAndPerConversation)
{
    const QString large = folder.write("long.txt", QByteArray(90'000, 'a'));
    // These 270,000 characters fit in the conversation and still count after being sent, so a
    // fourth file of 90,000 is refused below.
    attach({large, large, large});
    exchange("Lis", message("Lu."));

    // Attached in one go, the second batch joins the reading of the first, however soon that one is read.
    model->attach({large, folder.write("vide.txt", "")});
    attach(QStringList(12, folder.write("court.txt", "b")));
    // Neither the long file nor the empty one takes a place. Ten of the twelve short files are
    // kept, and the two in excess give one problem, not two.
    EXPECT_EQ(model->attachments().size(), 10);
    const QStringList problems = model->error().split('\n');
    ASSERT_EQ(problems.size(), 3);
    EXPECT_TRUE(problems[0].startsWith("« long.txt » dépasse la quantité de texte"));
    EXPECT_TRUE(problems[1].startsWith("« vide.txt »"));
    EXPECT_EQ(problems[2], "10 documents au plus par message.");

    // Once those were shown, a file attached later starts a list of its own.
    attach({folder.write("encore.txt", "c")});
    EXPECT_EQ(model->error(), "10 documents au plus par message.");
}

TEST_F(AssistantModelTest, AFileBeingReadHoldsTheMessageBackAndGoesWithItsConversation)
{
    model->attach({folder.write("ancien.txt", "a")});
    ASSERT_TRUE(model->isReading());
    EXPECT_FALSE(send("Lis"));
    // The file still being read belongs to the old conversation and must not surface among the
    // attachments of the new one.
    model->newConversation();
    attach({folder.write("nouveau.txt", "b")});
    ASSERT_EQ(model->attachments().size(), 1);
    EXPECT_EQ(model->attachments().first().name, "nouveau.txt");
}

TEST_F(ChatGPTAssistantTest, ARefusedTokenIsDroppedAndItsErrorStillShown)
{
    heldRequest().send(401, "{}");
    // Both conditions are awaited, because the model may be idle before the token has been
    // dropped.
    runUntil([this] { return !model->busy() && !ai->chatgpt.canUsePlan(); });
    EXPECT_NE(model->error(), "");
}

TEST_F(ChatGPTAssistantTest, SigningOutStopsTheRequestWithoutAWord)
{
    const LoopbackServer::Reply call = heldRequest();
    resultOf(ai->chatgpt.signOut());
    // Signing out makes the watcher cancel the model, which closes the held connection. It is the
    // user's own doing, so no error is shown.
    runUntil([&] { return !call.isOpen(); });
    EXPECT_FALSE(model->busy());
    EXPECT_EQ(model->error(), "");
}
