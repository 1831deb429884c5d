/*
 * Checks what the settings keep for each provider, across relaunches and changes of endpoint, and
 * which configuration is restored when the current one cannot serve. The tests write through the
 * store, relaunch, and read back what was stored.
 */
#include "ai/accounts/AccountsTesting.h"

namespace {

class AISettingsStoreTest : public AccountsTest
{
protected:
    AISettingsStore &settings() { return ai->settings; }

    void configure(AIProvider provider, const QString &model)
    {
        settings().selectProvider(provider);
        settings().selectModel(model);
    }

    bool restore()
    {
        return resultOf(settings().restoreForCreation(std::bind_front(&AICredentials::isAvailable, &ai->credentials)));
    }
};

// Each model leaves another field empty, and the number is too large for a signed 32-bit integer,
// so the comparison after a relaunch covers both cases.
const QList<AIModel> twoModels{{"a", 3'000'000'000, {}}, {"b", {}, "Bé"}};

}

TEST_F(AISettingsStoreTest, RemembersEachProviderAcrossLaunches)
{
    // An unknown provider in the preferences falls back to Ollama and its default address.
    preferences->setValue("ai.provider", "foo");
    relaunch();
    EXPECT_EQ(settings().configuration(), (AIConfiguration{"ollama", "http://127.0.0.1:11434", ""}));
    settings().acceptModels(twoModels, settings().configuration());
    settings().selectModel(" b \n");
    configure(AIProvider::Grok, "g");
    settings().enableSubscription(AIProvider::Grok, true);
    settings().enableSubscription(AIProvider::Claude, true);
    // Each accented letter here is two UTF-16 units, so 5000 letters make 10000 units. The 8000
    // that remain are 4000 whole letters: the limit counts letters, not units.
    settings().setTeacherProfile(QString("e\u0301").repeated(5000));

    relaunch();
    EXPECT_EQ(settings().subscriptionServices(), QSet<AIProvider>{AIProvider::Grok});
    EXPECT_FALSE(settings().claudeEnabled());
    EXPECT_EQ(settings().teacherProfile().size(), 8000);
    EXPECT_EQ(settings().configuration().model, "g");
    settings().enableSubscription(AIProvider::Grok, false);
    EXPECT_EQ(settings().configuration().model, "");
    settings().selectProvider(AIProvider::Ollama);
    EXPECT_EQ(settings().models(), twoModels);
    EXPECT_EQ(settings().configuration().model, "b");
}

TEST_F(AISettingsStoreTest, TiesAListToItsEndpoint)
{
    const AIConfiguration first = settings().configuration();
    settings().acceptModels(twoModels, first);
    settings().selectModel("a");
    settings().setEndpoint("http://localhost:1");
    EXPECT_EQ(settings().configuration().model, "");
    // This list was asked for at the first endpoint and comes after the change, so it is dropped.
    settings().acceptModels({{"late"}}, first);
    EXPECT_TRUE(settings().models().isEmpty());
    relaunch();
    EXPECT_TRUE(settings().models().isEmpty());

    // The added slash and space are trimmed away, so this is the first endpoint again and its
    // stored list comes back.
    settings().setEndpoint(first.endpoint + "/ ");
    relaunch();
    EXPECT_EQ(settings().models(), twoModels);
}

TEST_F(AISettingsStoreTest, DropsAnUnlistedModelOnlyForOllama)
{
    for (const auto &[provider, model] : {std::pair{AIProvider::Ollama, "only"}, {AIProvider::OpenAI, "typed"}}) {
        configure(provider, "typed");
        settings().acceptModels({{"only"}}, settings().configuration());
        EXPECT_EQ(settings().configuration().model, model);
    }
}

TEST_F(AISettingsStoreTest, RestoresTheFirstConfigurationThatCanServe)
{
    for (const AIProvider provider : {AIProvider::Mistral, AIProvider::ChatGPT, AIProvider::Claude, AIProvider::OpenAI})
        configure(provider, "m");
    // All four have a model, but none has a key or an account yet, so the selection stays on the
    // last one configured.
    EXPECT_FALSE(restore());
    EXPECT_EQ(settings().provider(), AIProvider::OpenAI);

    secret("mistral:https://api.mistral.ai/v1") = "key";
    EXPECT_TRUE(restore());
    EXPECT_EQ(settings().provider(), AIProvider::Mistral);

    signIn();
    // Without a model Ollama cannot serve. ChatGPT then comes before Mistral, whose key is still
    // there, although Mistral was configured first.
    configure(AIProvider::Ollama, "");
    relaunch();
    EXPECT_TRUE(restore());
    EXPECT_EQ(settings().provider(), AIProvider::ChatGPT);
}
