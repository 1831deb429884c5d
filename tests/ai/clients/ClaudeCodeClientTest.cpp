/*
 * Checks the client that answers through the claude command, using a shell script as the tool. A
 * generation first asks for the sign-in status and goes on to the real run if a suitable account
 * is reported, so a script has to answer both calls. The recorded runs then reveal the arguments,
 * input and environment that the tool received.
 */
#include "ai/clients/ClaudeCodeClient.h"

#include "ClientTesting.h"
#include "support/StandInTool.h"

namespace {

const AIConfiguration claude = configurationOf(AIProvider::Claude, "sonnet");
const QByteArray subscribed = R"(say '{"loggedIn":true,"authMethod":"claude.ai","email":"a@example.org"}')";
const QByteArray success = R"(say '{"is_error":false,"subtype":"success","result":" Voilà "}')";

// The status call is "auth status", so its second argument selects the first branch. Everything
// else, login included, takes the other.
QByteArray script(const QByteArray &status, const QByteArray &otherwise)
{
    return "if [[ $2 == status ]]; then " + status + "; else " + otherwise + "; fi";
}

}

TEST(ClaudeCodeClient, RunsOneTurnWithoutToolsAndWithoutAnyKey)
{
    const StandInTool tool("claude", script(subscribed, "listen; " + success));
    // The unwanted variables share one value, as does the key passed below, so a single pattern
    // finds whichever slips through. EDITOR shows that unrelated variables are kept.
    const ScopedVariable variables[] = {{"ANTHROPIC_API_KEY", "secret"}, {"CLAUDE_CODE_USE_BEDROCK", "secret"},
                                        {"CLAUDE_CONFIG_DIR", "secret"}, {"CLAUDECODE", "secret"},
                                        {"PATH", ":/opt/a::"},           {"EDITOR", "vi"}};
    EXPECT_EQ(generated(claude, {}, "secret"), " Voilà ");

    const QList<StandInTool::Run> runs = tool.runs();
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].arguments.join(' '), "auth status");
    // Two bars in a row mark an empty argument, as after --tools; dropping it would make the next
    // option its value.
    EXPECT_EQ(runs[1].arguments.join('|'),
              R"(--safe-mode|--setting-sources||--settings|{"disableAllHooks":true}|--strict-mcp-config|--mcp-config|)"
              R"({"mcpServers":{}}|--tools||--disallowedTools|mcp__*|--no-session-persistence|--max-turns|1|--print|)"
              "--output-format|json|--model|sonnet|--system-prompt|Système");
    EXPECT_EQ(runs[1].input, "Demande");

    const QProcessEnvironment environment = runs[1].environment;
    EXPECT_TRUE(environment.toStringList().filter(QRegularExpression("=secret$")).isEmpty());
    // The usual folders come first and /opt/a is kept. The empty entries must go, because in a
    // search path they mean the current folder.
    EXPECT_EQ(environment.value("PATH"), "/home/linuxbrew/.linuxbrew/bin:/usr/local/bin:/usr/bin:/bin:/opt/a");
    EXPECT_EQ(environment.value("CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC"), "1");
    EXPECT_EQ(environment.value("EDITOR"), "vi");
}

TEST(ClaudeCodeClient, GeneratesOnlyOnASubscriptionAndAcceptsOnlyASuccess)
{
    const QString signedOut = "! Connectez votre compte Claude dans les réglages";
    const QString failed = "! Claude Code n’a pas pu préparer la proposition.";
    // A status counts when the tool also exits with zero, even if its JSON says signed in. A
    // result needs that too, along with an explicit is_error of false, the success subtype and
    // some text.
    const std::tuple<QByteArray, QByteArray, QString> cases[] = {
        {R"(say '{"loggedIn":true,"authMethod":"oauth_token"}')", success, " Voilà "},
        {R"(say '{"loggedIn":true,"authMethod":"api_key"}')", success, "! Claude Code utilise une clé API"},
        {R"(say '{"loggedIn":false}')", success, signedOut},
        {subscribed + "; exit 1", success, signedOut},
        {"say 'Unknown command'; exit 1", success, "! Claude Code n’a pas renvoyé son état de connexion."},
        {subscribed, success + "; exit 1", failed},
        {subscribed, R"(say '{"subtype":"success","result":"a"}')", failed},
        {subscribed, R"(say '{"is_error":false,"subtype":"error_max_turns","result":"a"}')", failed},
        {subscribed, R"(say '{"is_error":false,"subtype":"success","result":""}')", failed},
    };
    for (const auto &[status, generation, expected] : cases) {
        const StandInTool tool("claude", script(status, generation));
        // Comparing just the start lets a row give the beginning of a longer message.
        EXPECT_EQ(generated(claude).left(expected.size()), expected);
    }
}

TEST(ClaudeCodeClient, SignsInThroughTheTool)
{
    // The first login leaves .tried and the second, finding it, leaves .in, which turns the status
    // into a subscription. Both exit with zero, so the first can be told from a success by asking
    // for the status afterwards, not by the exit code.
    const StandInTool tool("claude", script("[[ -e $0.notes/.in ]] && " + subscribed + " || say {}",
                                            "[[ -e $0.notes/.tried ]] && touch $0.notes/.in; touch $0.notes/.tried"));
    EXPECT_EQ(failureOf(ClaudeCodeClient::signIn()),
              "La connexion Claude n’a pas été terminée. Réessayez dans les réglages.");
    EXPECT_EQ(failureOf(AIClient::checkConnection(claude, "", {})), "Connectez votre compte Claude.");

    EXPECT_EQ(resultOf(ClaudeCodeClient::signIn()).email, "a@example.org");
    EXPECT_EQ(failureOf(AIClient::checkConnection(claude, "", {})), "");
    EXPECT_EQ(tool.runs().at(0).arguments.join(' '), "auth login");
}
