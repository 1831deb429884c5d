#include "ai/clients/ACPConnection.h"

#include "ClientTesting.h"
#include "support/StandInTool.h"

using namespace std::chrono_literals;

namespace {

const QString stopped = "Outil s’est arrêté. Vérifiez son installation et votre connexion.";

QCoro::Task<JSONObject> call(ACPConnection &connection)
{
    // The hour is far longer than a test lasts, so a call made here never ends by its own time
    // limit.
    return connection.request("ping", {}, 1h);
}

}

TEST(ACPConnection, MatchesResponsesToCallsHoweverTheyAreCut)
{
    // After two requests the agent sends a text ID, an unknown ID and an empty line, all of which
    // must be passed over. Then it answers call 2 before call 1, and cuts the answer to call 1
    // between the two bytes of "é". The second byte leaves only after a third request.
    const StandInTool agent("agent", R"(hear; hear
        printf '{"id":"1","result":{}}\n{"id":9,"result":{}}\n\n{"id":2,"result":{"n":2}}\r\n{"id":1,"result":{"n":"\xC3'
        hear; printf '\xA9"}}\n'; hang)");
    ACPConnection connection(agent.command(), {});
    auto first = call(connection);
    EXPECT_EQ(resultOf(call(connection))["n"], 2);
    // The text ID "1" must not have completed the call numbered 1.
    EXPECT_FALSE(first.isReady());
    auto third = call(connection);
    EXPECT_EQ(resultOf(std::move(first))["n"], "é");

    const QString tooSlow = "Outil met trop de temps à répondre. Réessayez.";
    // One call that runs out of time ends the whole connection, so the third fails too, long
    // before its hour is over.
    EXPECT_EQ(failureOf(connection.request("ping", {}, 10ms)), tooSlow);
    EXPECT_EQ(failureOf(std::move(third)), tooSlow);
    agent.runs().at(0).awaitEnd();
}

TEST(ACPConnection, StaysOpenAfterAnErrorResponse)
{
    const StandInTool agent("agent", R"(
        hear; say '{"id":1,"error":{"code":-32000,"message":"Authentication required"}}'
        hear; say '{"id":2,"error":{},"result":{}}'
        hear; say '{"id":3,"result":null}'
        hear; say '{"id":4,"result":{}}')");
    ACPConnection connection(agent.command(), {});
    EXPECT_EQ(failureOf(call(connection)), "Connectez votre compte dans les réglages de l’assistant (Outil).");
    // An error counts even when a result stands beside it, and one without a code is reported as
    // -32603.
    EXPECT_TRUE(failureOf(call(connection)).startsWith("Outil a refusé la demande (code -32603)."));
    EXPECT_EQ(failureOf(call(connection)), "Réponse ACP invalide.");
    // The empty message means success: three failed calls have not closed the connection.
    EXPECT_EQ(failureOf(call(connection)), "");
}

TEST(ACPConnection, GrantsTheAgentNothing)
{
    const StandInTool agent("agent", R"(hear
        say '{"id":"p","method":"session/request_permission"}'; hear
        say '{"id":1,"method":"fs/read_text_file","params":{"path":"/etc/passwd"}}'; hear
        say '{"id":1,"result":{}}')");
    ACPConnection connection(agent.command(), {});
    resultOf(call(connection));
    // Skips the first message, the ping itself. The agent's second request uses ID 1 like the
    // pending call, but each side numbers its own requests, so it must be answered as a request
    // and not taken for the result.
    EXPECT_EQ(JSONValue(agent.runs().at(0).messages().sliced(1)), json(R"([
        {"jsonrpc":"2.0","id":"p","result":{"outcome":{"outcome":"cancelled"}}},
        {"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"Client capability not supported"}}])"));
}

TEST(ACPConnection, ReportsAnAgentThatDiedBetweenTwoCalls)
{
    const StandInTool agent("agent", "reply {}");
    ACPConnection connection(agent.command(), {});
    EXPECT_EQ(failureOf(call(connection)), "");
    // Makes sure that the process is gone before the second call, which would otherwise race with
    // its end.
    agent.runs().at(0).awaitEnd();
    EXPECT_EQ(failureOf(call(connection)), stopped);
}

TEST(ACPConnection, StopsAnAgentThatMisbehavesAndKeepsTheFirstFailure)
{
    // The agent exits, closes its output while still running, writes something other than JSON, or
    // sends endless bytes without a line feed.
    const std::pair<QByteArray, QString> cases[] = {
        {"exit 1", stopped},
        {"exec >&-; hang", stopped},
        {"say 'Update available'; hang", "Réponse ACP invalide."},
        {"exec cat /dev/zero", "La réponse du service est trop volumineuse."},
    };
    for (const auto &[script, expected] : cases) {
        const StandInTool agent("agent", script);
        ACPConnection connection(agent.command(), {});
        EXPECT_EQ(failureOf(call(connection)), expected);
        agent.runs().at(0).awaitEnd();
        // A later call repeats the first failure, not the end of the process that followed from
        // it.
        EXPECT_EQ(failureOf(call(connection)), expected);
    }
}

TEST(ACPConnection, AcceptsTwentyMillionBytesInAllAndNotOneMore)
{
    // The padding makes the whole line, with its braces and its line feed, as long as asked.
    const QByteArray script = R"(hear; printf '{"id":1,"result":{"p":"'; head -c $(($1 - 27)) /dev/zero | tr '\0' a
        printf '"}}\n'; hang)";
    // The fixed text takes 23 bytes before the padding and 4 after it, hence the 27: for 20000000
    // the script writes 19999973 letters.
    const StandInTool agent("agent", script);
    for (const auto &[bytes, expected] :
         {std::pair<QString, QString>{"20000000", ""}, {"20000001", "La réponse du service est trop volumineuse."}}) {
        ACPConnection connection(agent.command({bytes}), {});
        EXPECT_EQ(failureOf(call(connection)), expected);
    }
}

TEST(ACPConnection, NamesAnAgentThatCannotStart)
{
    // The message uses the display name, not the path.
    ACPConnection connection({"Outil", "/nowhere/agent"}, {});
    EXPECT_EQ(failureOf(call(connection)), "Impossible de lancer Outil. Vérifiez son installation.");
}

TEST(ACPConnection, ChecksTheHandshake)
{
    // Each case gets one step further: the protocol version, then the sign-in methods, which lack
    // the "cached_token" asked for, then the session ID, which is empty.
    const std::pair<QByteArray, QString> cases[] = {
        {R"(reply '{"protocolVersion":2}')", "Version ACP incompatible. Mettez Outil à jour."},
        {R"(reply '{"protocolVersion":1,"authMethods":[{"id":"api_key"}]}')", "Outil ne propose pas la connexion"},
        {StandInTool::agentOpening(R"({"sessionId":""})"), "Outil n’a pas ouvert de conversation."},
    };
    for (const auto &[script, expected] : cases) {
        const StandInTool agent("agent", script);
        ACPConnection connection(agent.command(), {});
        // Only the start is compared, since one of the expected messages is given in part.
        EXPECT_EQ(failureOf(connection.openSession("cached_token", AgentSignIn::Headless)).left(expected.size()),
                  expected);
    }
}
