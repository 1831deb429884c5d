/*
 * Checks how a service is set up with a key or a local server: when the key reaches the keyring,
 * when the keyring is left alone, and which replies are dropped. `choose` selects a provider and
 * lets the model look for a local server; `connectWith` enters a key and connects. Both return the
 * `outcome`, which is empty when there is nothing to tell. `requestKey` reads the key through the
 * credentials, apart from the setup itself.
 */
#include "ai/accounts/AISetupModel.h"

#include "ai/accounts/AccountsTesting.h"
#include "core/Files.h"

using enum AISetupModel::Method;
using enum AISetupModel::Detection;

namespace {

constexpr auto openAIAccount = "openai:https://api.openai.com/v1";
constexpr auto oneModel = R"({"data": [{"id": "gpt-1"}]})";
constexpr auto selected = "Service connecté. Votre modèle est sélectionné.";

class AISetupModelTest : public AccountsTest
{
protected:
    // The list has a single model, which is why a successful connection reports it as selected
    // without a choice being made.
    AISetupModelTest() { server.answer("/v1/models", 200, oneModel); }

    QString choose(AIProvider provider)
    {
        ai->settings.selectProvider(provider);
        setup.prepare(LocalServer);
        return outcome(setup);
    }

    QString connectWith(const QString &key, AISetupModel::Method method = ListModels)
    {
        setup.setKey(key);
        setup.connectService(method);
        return outcome(setup);
    }

    QCoro::Task<QString> requestKey() { return ai->credentials.read(ai->settings.configuration()); }

    AISetupModel setup{*ai};
};

}

TEST_F(AISetupModelTest, StoresAKeyOnceTheServiceHasAcceptedIt)
{
    EXPECT_EQ(choose(AIProvider::OpenAI), "");
    EXPECT_EQ(connectWith("  "), "!Collez votre clé API pour connecter ce service.");
    server.answer("/v1/models", 401, "{}");
    EXPECT_TRUE(connectWith("wrong").startsWith('!'));
    // The refused key was not stored, so a request still finds none.
    EXPECT_EQ(failureOf(requestKey()), "Connectez OpenAI avec votre clé API dans les réglages de l’assistant.");

    server.answer("/v1/models", 200, oneModel);
    EXPECT_EQ(connectWith(" sk-right\n"), selected);
    EXPECT_EQ(server.requests().last().headers["authorization"], "Bearer sk-right");
    EXPECT_EQ(secret(openAIAccount), "sk-right");
    EXPECT_FALSE(Files::read(folder.path("settings.conf")).contains("sk-right"));
    // The slash and the space are not part of the address under which the key was stored, so it is
    // found again.
    ai->settings.setEndpoint("https://api.openai.com/v1/ ");
    EXPECT_EQ(resultOf(requestKey()), "sk-right");
    EXPECT_EQ(choose(AIProvider::OpenAI), "");
    EXPECT_EQ(setup.key(), "sk-right");

    setup.removeKey();
    EXPECT_EQ(outcome(setup), "Clé supprimée du Trousseau.");
    // Joined, the two are empty only if both are: the key has gone from the form and from the
    // keyring.
    EXPECT_EQ(setup.key() + secret(openAIAccount), "");
}

TEST_F(AISetupModelTest, LeavesTheKeyringAloneWhenNoSecretIsNeeded)
{
    server.answer("/api/tags", 200, R"({"models": []})");
    EXPECT_EQ(choose(AIProvider::Ollama),
              "Aucun modèle disponible. Téléchargez et chargez un modèle dans Ollama, puis actualisez.");
    EXPECT_EQ(choose(AIProvider::LMStudio), selected);
    EXPECT_EQ(choose(AIProvider::Compatible), "");
    // A server elsewhere may do without a key as well: an empty one connects and is not looked up.
    ai->settings.setEndpoint("https://ia.college.example/v1");
    EXPECT_EQ(connectWith(""), selected);
    for (const AIProvider provider : {AIProvider::Ollama, AIProvider::LMStudio, AIProvider::Compatible,
                                      AIProvider::Claude, AIProvider::Antigravity, AIProvider::Grok}) {
        ai->settings.selectProvider(provider);
        ai->accounts.prepare();
        EXPECT_EQ(resultOf(requestKey()), "");
    }
    // The count covers the whole test, so neither connecting, preparing accounts nor asking for a
    // key has touched the keyring.
    EXPECT_EQ(keyring.accessCount, 0);
}

TEST_F(AISetupModelTest, KeepsAnOptionalKeyUntilTheServerDoesWithout)
{
    EXPECT_EQ(choose(AIProvider::LMStudio), selected);
    EXPECT_EQ(connectWith("optional"), selected);
    // Choosing the service again connects with the stored key, as the header of the last request
    // shows.
    EXPECT_EQ(choose(AIProvider::LMStudio), selected);
    EXPECT_EQ(server.requests().last().headers["authorization"], "Bearer optional");
    EXPECT_EQ(resultOf(requestKey()), "optional");

    // The server accepts a connection without a key, so the stored one is removed.
    EXPECT_EQ(connectWith(""), selected);
    EXPECT_EQ(secret("lmstudio:http://127.0.0.1:1234/v1"), "");
    // Reading would now fail, so the empty answer shows that the keyring is no longer asked.
    keyring.refusesReads = true;
    EXPECT_EQ(resultOf(requestKey()), "");
}

TEST_F(AISetupModelTest, TellsAFailingKeyringFromAMissingKey)
{
    keyring.refusesReads = keyring.refusesWrites = true;
    EXPECT_TRUE(choose(AIProvider::Mistral).startsWith("!Lecture du Trousseau impossible ("));
    EXPECT_TRUE(failureOf(requestKey()).startsWith("Lecture du Trousseau impossible ("));
    // The server accepts this key, so the failure comes from storing it.
    EXPECT_TRUE(connectWith("key").startsWith("!Enregistrement dans le Trousseau impossible ("));
}

TEST_F(AISetupModelTest, DetectsOnlyAServerOnThisComputer)
{
    // An address on another computer gets no request until the user asks to connect.
    ai->settings.setEndpoint("https://ollama.college.example");
    EXPECT_EQ(choose(AIProvider::Ollama), "");
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AISetupModelTest, DropsAnswersToWhatIsNoLongerAsked)
{
    hold("/v1/models");
    hold("/v1/chat/completions");
    EXPECT_EQ(choose(AIProvider::Mistral), "");
    setup.setKey("k");
    setup.connectService(ListModels);
    const LoopbackServer::Reply abandoned = heldRequest();
    // One more character makes the pending request obsolete: it is hung up at once and the setup
    // is free again.
    setup.setKey("ke");
    EXPECT_FALSE(setup.busy());
    runUntil([&] { return !abandoned.isOpen(); });

    setup.connectService(ListModels);
    ai->settings.setEndpoint("https://other.example/v1");
    // A valid list, but for the endpoint before the change: it leaves no message and no models.
    heldRequest().send(200, oneModel);
    EXPECT_EQ(outcome(setup), "");
    EXPECT_TRUE(ai->settings.models().isEmpty());

    const QByteArray completion = R"({"choices": [{"message": {"content": "OK"}}]})";
    ai->settings.selectModel("first");
    setup.connectService(TestTypedModel);
    // The reply will speak for `first`, so it cannot vouch for `second`, and the key is not stored
    // on the strength of it.
    ai->settings.selectModel("second");
    heldRequest().send(200, completion);
    EXPECT_EQ(outcome(setup), "");
    EXPECT_TRUE(keyring.secrets["trevalune.mac.ai"].isEmpty());

    // The same exchange with nothing changed meanwhile succeeds, so the silence above was due to
    // the change and not to the reply.
    setup.connectService(TestTypedModel);
    heldRequest().send(200, completion);
    EXPECT_EQ(outcome(setup), "Connexion vérifiée. Votre modèle est prêt.");
}
