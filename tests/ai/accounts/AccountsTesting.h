#pragma once

#include "ai/accounts/AIServices.h"
#include "support/Awaiting.h"
#include "support/ChatGPTStandIn.h"
#include "support/MemorySecretStore.h"
#include "support/ScratchFolder.h"
#include "support/StandInTool.h"
#include "support/Testing.h"

/// Signed out until it has run its sign-in.
inline StandInTool installClaude()
{
    return {"claude", R"([ "$2" = login ] && touch "$0.notes/signed-in"
                         [ -e "$0.notes/signed-in" ] && known=true || known=false
                         say '{"loggedIn":'$known',"authMethod":"claude.ai","email":"claire@college.example"}')"};
}

inline StandInTool installGrok()
{
    const QByteArray session =
        R"({"sessionId": "s", "models": {"availableModels": [{"modelId": "grok-a"}, {"modelId": "grok-b"}]}})";
    return {"grok", "[ $1 = login ] && exit\n" + StandInTool::agentOpening(session) + "hang"};
}

/// The AI services in a world of their own: a settings file, a keyring, a clock, and a server for every address.
class AccountsTest : public testing::Test
{
protected:
    AccountsTest() { relaunch(); }

    /// Only the settings file and the keyring survive.
    void relaunch()
    {
        ai.reset();
        preferences.emplace(folder.path("settings.conf"));
        ai.emplace(AIEnvironment{*preferences, keyring, server.session(), service.browser(), [this] { return now; }});
    }

    void signIn(ChatGPTAuth::Account account = ChatGPTAuth::Account::Saved)
    {
        resultOf(ai->chatgpt.signIn(account, ChatGPTAuth::Consent::AsNeeded));
    }

    [[nodiscard]] QString &secret(const QString &account) { return keyring.secrets["trevalune.mac.ai"][account]; }
    [[nodiscard]] ChatGPTVault storedVault() { return ChatGPTVault::decode(secret("chatgpt.oauth.registrations")); }

    /// Leaves the requests for a path unanswered until the test replies.
    void hold(const QString &path)
    {
        server.handle(path, [this](const auto &, const auto &reply) { held.append(reply); });
    }

    [[nodiscard]] LoopbackServer::Reply heldRequest()
    {
        runUntil([this] { return !held.isEmpty(); });
        return held.takeFirst();
    }

    /// The message that the running operation ends with, after "!" when it is a failure.
    [[nodiscard]] static QString outcome(const ConnectionModel &model)
    {
        runUntil([&] { return !model.busy(); });
        return (model.failure() ? "!" : "") + model.message();
    }

    ScratchFolder folder;
    LoopbackServer server;
    ChatGPTStandIn service{server};
    MemorySecretStore keyring;
    QList<LoopbackServer::Reply> held;
    QDateTime now = QDateTime::currentDateTimeUtc();
    std::optional<Preferences> preferences;
    std::optional<AIServices> ai;
};
