/*
 * Runs connections, sign-outs and refusals of accounts against a local server and scripted
 * command-line tools, then checks the message, the selected model and what was stored. The
 * fixture's helpers start an operation and return its `outcome`, in which a leading exclamation
 * mark tells a failure from other messages. Tests that act in the middle of an operation call
 * `ai->accounts` directly and hold the server's reply.
 */
#include "ai/accounts/AccountsTesting.h"

using enum ChatGPTAuth::Account;

namespace {

constexpr auto chatGPTReady = "ChatGPT est prêt. Votre abonnement est utilisé.";
constexpr auto claudeReady = "Claude est prêt avec votre compte Claude Code.";

// Runs of the tool for other purposes do not count, so a test can tell that an existing sign-in
// was used again.
qsizetype signInCount(const StandInTool &tool)
{
    return std::ranges::count_if(tool.runs(), [](const auto &run) { return run.arguments.contains("login"); });
}

class AIAccountConnectionsTest : public AccountsTest
{
protected:
    // `accounts` works on the selected provider, so tests of other services select theirs before
    // they connect.
    AIAccountConnectionsTest() { ai->settings.selectProvider(AIProvider::ChatGPT); }

    QString connectAccount(ChatGPTAuth::Account account = Saved)
    {
        ai->accounts.connectAccount(account);
        return outcome(ai->accounts);
    }

    QString prepare()
    {
        ai->accounts.prepare();
        return outcome(ai->accounts);
    }

    QString disconnectAccount()
    {
        ai->accounts.disconnectAccount();
        return outcome(ai->accounts);
    }

    [[nodiscard]] QString model() const { return ai->settings.configuration().model; }
};

}

TEST_F(AIAccountConnectionsTest, ConnectsChatGPTOnceAndFindsItAgain)
{
    EXPECT_EQ(prepare(), "");
    EXPECT_EQ(connectAccount(), chatGPTReady);
    EXPECT_EQ(server.requests().last().headers["authorization"], "Bearer access-1");
    EXPECT_EQ(model(), "gpt-a");
    ai->settings.selectModel("gpt-b");

    relaunch();
    ai->accounts.prepare();
    EXPECT_EQ(prepare(), chatGPTReady);
    // The connection above asked for the list once, so the two calls of `prepare` in a row share
    // one request: 2 in all, not 3.
    EXPECT_EQ(server.requestedPaths().count("/v1/models"), 2);
    relaunch();
    EXPECT_EQ(connectAccount(), chatGPTReady);
    // Still the page of the first connection: connecting again used the saved account.
    EXPECT_EQ(service.openedPages.size(), 1);
    EXPECT_EQ(model(), "gpt-b");

    EXPECT_EQ(disconnectAccount(), "Compte ChatGPT déconnecté.");
    EXPECT_EQ(model(), "");
    EXPECT_FALSE(ai->accounts.isReady());
}

TEST_F(AIAccountConnectionsTest, AsksAgainForTheConsentThatIsMissing)
{
    // With the scope cut to `openid`, the sign-in succeeds without the right to use the
    // subscription. The next attempt then asks with the prompt `consent`, which the first one
    // leaves out.
    const QString fullScope = std::exchange(service.scope, "openid");
    EXPECT_EQ(connectAccount(),
              "Compte connecté. Autorisez l’utilisation de votre abonnement pour activer l’assistant.");
    EXPECT_EQ(service.asked("prompt"), "");
    service.scope = fullScope;
    EXPECT_EQ(connectAccount(), chatGPTReady);
    EXPECT_EQ(service.asked("prompt"), "consent");
}

TEST_F(AIAccountConnectionsTest, DropsAListThatComesAfterAChangeOfProvider)
{
    hold("/v1/models");
    ai->accounts.connectAccount();
    const LoopbackServer::Reply list = heldRequest();
    ai->settings.selectProvider(AIProvider::Mistral);
    ai->settings.selectModel("mine");
    // Provider and model have changed by now, so this late list must neither leave a message nor
    // put `gpt-a` in the place of `mine`.
    list.send(200, R"({"models": [{"slug": "gpt-a", "visibility": "list"}]})");
    EXPECT_EQ(outcome(ai->accounts), "");
    EXPECT_EQ(model(), "mine");
}

TEST_F(AIAccountConnectionsTest, ClearsAnAccountOnlyForItsOwnRefusal)
{
    const QString expired = "!Votre connexion ChatGPT a expiré. Connectez-vous à nouveau.";
    EXPECT_EQ(connectAccount(), chatGPTReady);
    service.refusesCodes = true;
    // The refused code belongs to a sign-in to another account, so the saved one keeps its token.
    EXPECT_EQ(connectAccount(Another), expired);
    EXPECT_EQ(connectAccount(), chatGPTReady);
    EXPECT_EQ(storedVault().selected()->accessToken, "access-1");

    // This refusal answers a request made for the saved account itself: its entry stays in the
    // vault but loses its token.
    server.answer("/v1/models", 401, "{}");
    EXPECT_EQ(prepare(), expired);
    runUntil([this] { return !storedVault().selected()->accessToken; });
}

TEST_F(AIAccountConnectionsTest, SaysThatACancelledSignOutHappened)
{
    EXPECT_EQ(connectAccount(), chatGPTReady);
    hold("/revoke");
    ai->accounts.disconnectAccount();
    (void)heldRequest();
    // The revocation has reached the server and has no answer yet, so this interrupts a sign-out
    // that is half done. The local part stands, and the message has to say so.
    ai->accounts.cancel();
    runUntil([this] { return !ai->accounts.message().isEmpty(); });
    EXPECT_TRUE(outcome(ai->accounts).startsWith("Déconnexion locale effectuée."));
    EXPECT_FALSE(ai->accounts.isReady());
}

TEST_F(AIAccountConnectionsTest, ConnectsClaudeThroughItsTool)
{
    const StandInTool claude = installClaude();
    ai->settings.selectProvider(AIProvider::Claude);
    EXPECT_EQ(prepare(), "");
    EXPECT_EQ(connectAccount(), claudeReady);
    EXPECT_EQ(ai->accounts.claudeAccount()->email, "claire@college.example");
    EXPECT_EQ(model(), "sonnet");

    EXPECT_EQ(disconnectAccount(), "Compte retiré de l’application. Votre connexion dans Claude Code est conservée.");
    EXPECT_EQ(model(), "");
    EXPECT_EQ(connectAccount(), claudeReady);
    // Removing the account left the tool signed in, so connecting again needed no second login.
    EXPECT_EQ(signInCount(claude), 1);

    QFile::remove(claude.path() + ".notes/signed-in");
    EXPECT_EQ(prepare(), "!Reconnectez votre compte dans Claude Code.");
    EXPECT_FALSE(ai->accounts.isReady());
    EXPECT_EQ(keyring.accessCount, 0);
}

TEST_F(AIAccountConnectionsTest, SignsInToAnAgentOnlyWhenAskedAndNotYetConnected)
{
    const QString connected = "Compte connecté via Grok Build. Les modèles et quotas dépendent de votre abonnement.";
    const StandInTool grok = installGrok();
    ai->settings.selectProvider(AIProvider::Grok);
    EXPECT_EQ(connectAccount(), connected);
    EXPECT_EQ(connectAccount(), connected);
    EXPECT_EQ(model(), "grok-a");
    relaunch();
    // The service is remembered across launches, but is ready only once `prepare` has run.
    EXPECT_FALSE(ai->accounts.isReady());
    EXPECT_EQ(prepare(), connected);
    EXPECT_TRUE(ai->accounts.isReady());
    EXPECT_EQ(signInCount(grok), 1);

    EXPECT_EQ(disconnectAccount(), "Compte retiré de l’application. Votre connexion dans Grok Build est conservée.");
    ai->accounts.connectAccount();
    // The change of provider overtakes the connection, which must then not enable Grok.
    ai->settings.selectProvider(AIProvider::Ollama);
    EXPECT_EQ(outcome(ai->accounts), "");
    EXPECT_TRUE(ai->settings.subscriptionServices().isEmpty());
}
