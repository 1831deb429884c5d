/*
 * Checks, as tables of cases, the rules behind the settings of an AI service: which addresses a
 * request may go to, when a configuration is ready, how a model is labelled and stored, and which
 * message a service error leads to. The values are computed in place, so nothing is sent.
 */
#include "ClientTesting.h"
#include "ai/clients/OAuthServiceError.h"

TEST(AIConfiguration, FormsTheRequestAddressOrSaysWhyNot)
{
    const QString unsafe = "Utilisez une adresse HTTPS, ou HTTP pour un serveur sur ce Mac.";
    // Spaces around an address and a slash at its end are dropped, while an escaped "%2F" stays
    // escaped. Plain HTTP is accepted for the loopback addresses only: a host on the local
    // network, or a name that merely begins with "localhost", needs HTTPS. An unknown provider is
    // treated like an OpenAI-style service.
    const std::pair<AIConfiguration, QString> cases[] = {
        {{"ollama", " http://127.0.0.1:11434\n", "m"}, "http://127.0.0.1:11434/api/chat"},
        {{"lmstudio", "http://[::1]:1234/v1/", "m"}, "http://[::1]:1234/v1/chat/completions"},
        {{"unknown", "https://192.168.1.20/a%2Fb", "m"}, "https://192.168.1.20/a%2Fb/chat/completions"},
        {configurationOf(AIProvider::Mistral), "https://api.mistral.ai/v1/chat/completions"},
        {configurationOf(AIProvider::Compatible), unsafe},
        {{"ollama", "http://192.168.1.20:11434", "m"}, unsafe},
        {{"ollama", "http://localhost.example.org", "m"}, unsafe},
        {{"ollama", "ftp://localhost", "m"}, unsafe},
        {{"openai", "https://me@example.org", "m"}, unsafe},
        {{"openai", "https://example.org/?", "m"}, unsafe},
        {{"openai", "https://example.org/#a", "m"}, unsafe},
        {{"chatgpt", "https://api.openai.com/v1/", "m"},
         "L’adresse d’une connexion par compte ne peut pas être personnalisée."},
        {configurationOf(AIProvider::OpenAI, " \n"), "Choisissez un modèle dans les réglages de l’assistant."},
        {configurationOf(AIProvider::Grok), "Les demandes passent par Grok Build."},
    };
    for (const auto &[configuration, expected] : cases) {
        // Stays empty when requestURL() throws, and the error stays empty when it doesn't, so
        // their sum can be compared with one expected text.
        QString address;
        const QString error = errorOf([&] { address = configuration.requestURL().toString(QUrl::FullyEncoded); });
        EXPECT_EQ(address + error, expected);
    }
}

TEST(AIConfiguration, IsReadyWithAModelAndWhereItMattersAnAddress)
{
    for (const AIProvider provider : AIProvider::allCases()) {
        // Compatible is the one provider that has no address of its own to fall back on.
        EXPECT_EQ(configurationOf(provider).isReady(), provider != AIProvider::Compatible);
        EXPECT_FALSE(configurationOf(provider, " ").isReady());
        EXPECT_EQ(configurationOf(provider).isOnThisMac(), provider.isLocal());
    }
    // An empty address is no obstacle here: the model is enough.
    EXPECT_TRUE((AIConfiguration{"claude", "", "sonnet"}).isReady());
}

TEST(AIModel, ShowsItsSizeAndSurvivesBeingStored)
{
    // Sizes use decimal units and a comma: 3,338,801,804 bytes give 3,34 Go. A name takes the
    // place of the ID, and a size of zero is not shown.
    const std::pair<AIModel, QString> cases[] = {
        {{"gemma", 3'338'801'804}, "gemma · 3,34 Go"},
        {{"tiny", 45'960'000, "Petit"}, "Petit · 46 Mo"},
        {{"cloud", 0}, "cloud"},
    };
    for (const auto &[model, label] : cases) {
        EXPECT_EQ(model.label(), label);
        EXPECT_EQ(AIModel::fromJSON(model.toJSON()), model);
    }
    // A size too large for an integer rejects the whole model.
    EXPECT_FALSE(AIModel::fromJSON(json(R"({"id":"a","size":1e300})")));
}

TEST(OAuthServiceError, JudgesTheCodeAndTheStatusInTurn)
{
    // An expired-token code outweighs the status 429, and the status 401 outweighs a code about
    // usage. A limit code counts even under status 200, and with an unfamiliar code the status 403
    // decides.
    const std::pair<OAuthServiceError, QString> cases[] = {
        {OAuthServiceError(429, "token_expired"), "a expiré"},
        {OAuthServiceError(401, "subscription_sharing_usage_unavailable"), "a expiré"},
        {OAuthServiceError(200, "subscription_sharing_usage_limit_exceeded"), "La limite"},
        {OAuthServiceError(200), "a interrompu"},
        {OAuthServiceError(403, "other"), "n’autorise pas"},
    };
    for (const auto &[error, words] : cases)
        EXPECT_TRUE(error.message().contains(words)) << error.what();
}
