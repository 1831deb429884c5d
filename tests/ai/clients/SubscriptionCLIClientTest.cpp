/*
 * Checks the client that holds a conversation with a command line agent over JSON messages, with
 * shell scripts playing the agent. A script answers the opening exchange, then the choice of
 * model, then one prompt, and the order matters because its last reply names a fixed request
 * number. The recorded runs show the messages, folder and environment received, and waiting for a
 * run to end proves that the client stopped it. Reading model lists and finding tools are also
 * tested on their own.
 */
#include "ai/clients/SubscriptionCLIClient.h"

#include "ClientTesting.h"
#include "ai/clients/ACPModelSelection.h"
#include "ai/clients/CommandLineTools.h"
#include "support/ScratchFolder.h"
#include "support/StandInTool.h"

#include <QDir>

namespace {

const AIConfiguration grok = configurationOf(AIProvider::Grok);

QByteArray opening()
{
    return StandInTool::agentOpening(R"({"sessionId":"s","models":{"availableModels":[{"modelId":"m"}]}})");
}

// The defaults describe a piece of the answer in session "s"; changing the kind or the session
// gives one that must be ignored. The JSON sits between single quotes in the shell script, so the
// text may not contain an apostrophe.
QByteArray update(const QString &text, const QString &kind = "agent_message_chunk", const QString &session = "s")
{
    const JSONObject change{{"sessionUpdate", kind}, {"content", JSONObject{{"type", "text"}, {"text", text}}}};
    const JSONObject params{{"sessionId", session}, {"update", change}};
    return "say '" + JSON::compact(JSONObject{{"method", "session/update"}, {"params", params}}) + "'\n";
}

/// Accepts the model, then takes a turn.
QByteArray turn(const QByteArray &updates, const QByteArray &stopReason = "end_turn")
{
    // The prompt is the fifth request, after initialize, authenticate, session/new and the choice
    // of model, so another request before it would break this number. The script hangs once it has
    // answered, which leaves it to the client to end the process.
    return "reply {}; hear\n" + updates + R"(say '{"id":5,"result":{"stopReason":")" + stopReason + "\"}}'; hang";
}

}

TEST(SubscriptionCLIClient, ConversesWithAnAgentAndStopsIt)
{
    // The first piece arrives before any session exists and carries an empty session name, so it
    // must not match a session that is not yet known. Of the rest, the thought and the piece for
    // "other" are dropped, leaving "\nBon" and "jour ".
    const StandInTool agent("grok", update("Trop tôt", "agent_message_chunk", "") + opening()
                                        + turn(update("\nBon") + update("?", "agent_thought_chunk")
                                               + update("?", "agent_message_chunk", "other") + update("jour ")));
    EXPECT_EQ(generated(grok), "\nBonjour ");

    const StandInTool::Run run = agent.runs().at(0);
    EXPECT_EQ(run.arguments.join(' '), "agent stdio");
    EXPECT_TRUE(run.folder.contains("/Trevalune-ACP-"));
    // The whole exchange is compared, so an added or reordered message fails here. FOLDER is
    // filled in from the run because the agent must be given the very folder it was started in.
    EXPECT_EQ(JSONValue(run.messages()), json(QByteArray(R"([
        {"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":1,
            "clientInfo":{"name":"trevalune","title":"Trevalune","version":"1.0"},
            "clientCapabilities":{"fs":{"readTextFile":false,"writeTextFile":false},"terminal":false}}},
        {"jsonrpc":"2.0","id":2,"method":"authenticate","params":{"methodId":"cached_token","_meta":{"headless":true}}},
        {"jsonrpc":"2.0","id":3,"method":"session/new","params":{"cwd":"FOLDER","mcpServers":[]}},
        {"jsonrpc":"2.0","id":4,"method":"session/set_model","params":{"sessionId":"s","modelId":"m"}},
        {"jsonrpc":"2.0","id":5,"method":"session/prompt","params":{"sessionId":"s","prompt":[{"type":"text","text":
            "Consignes de l’application :\nSystème\nRéponds directement dans la conversation. N’utilise aucun outil, fichier, terminal, recherche ou sous-agent.\n\nDemande :\nDemande"}]}}])")
                                                  .replace("FOLDER", run.folder.toUtf8())));
    // The script would hang for good, so this returns once the client has stopped it.
    run.awaitEnd();
}

TEST(SubscriptionCLIClient, ChoosesTheModelThroughAConfigurationOption)
{
    // The option is found by its category, since its id is "brain". The "mode" option before it
    // must not be mistaken for the list of models.
    const QByteArray session = R"({"sessionId":"s","configOptions":[{"id":"mode","options":[]},
        {"id":"brain","category":"model","options":[{"value":"m"}]}]})";
    const StandInTool agent("agy", StandInTool::agentOpening(session) + turn(update("a")));
    EXPECT_EQ(generated(configurationOf(AIProvider::Antigravity)), "a");

    const StandInTool::Run run = agent.runs().at(0);
    EXPECT_EQ(run.arguments.join(' '), "acp --sandbox --disable-telemetry");
    EXPECT_EQ(run.messages().at(1)["params"]["methodId"], "oauth-personal");
    EXPECT_EQ(run.messages().at(3), json(R"({"jsonrpc":"2.0","id":4,"method":"session/set_config_option",
        "params":{"sessionId":"s","configId":"brain","value":"m"}})"));
    // The agent offers just "m", so a saved model that has disappeared is refused instead of being
    // replaced by another.
    EXPECT_EQ(generated(configurationOf(AIProvider::Antigravity, "gone")),
              "! Ce modèle n’est plus disponible. Actualisez les modèles dans les réglages.");
}

TEST(SubscriptionCLIClient, RefusesAnUnfinishedOrBlankAnswer)
{
    // The first ending has text but stopped at the token limit; the second ended normally with
    // nothing but blanks. Both are refused with the same message.
    for (const QByteArray &ending : {turn(update("a"), "max_tokens"), turn(update(" \n"))}) {
        const StandInTool agent("grok", opening() + ending);
        EXPECT_EQ(generated(grok), "! La réponse de Grok Build est incomplète. Vérifiez votre quota, puis réessayez.");
    }
}

TEST(SubscriptionCLIClient, KillsACancelledAgentWithoutMakingTheCallerWait)
{
    // The script ignores the polite termination signal, so the client has to kill it.
    const StandInTool agent("grok", "trap '' TERM\n" + opening() + "hang");
    std::stop_source source;
    auto running = AIClient::generate("", "", grok, "", {}, source.get_token());
    // Stopping earlier could catch the script before its trap is set, and the kill would go
    // untested.
    agent.awaitHanging();
    source.request_stop();
    EXPECT_EQ(failureOf(std::move(running)), "cancelled");
    // The caller has already got its failure by now; the end of the process is awaited separately
    // because it may come later.
    agent.runs().at(0).awaitEnd();
}

TEST(SubscriptionCLIClient, SignsInWithEachAgentsOwnSteps)
{
    const auto signIn = [](AIProvider provider) {
        return SubscriptionCLIClient::models(provider, AgentSignIn::Interactive);
    };
    const StandInTool antigravity("agy", opening());
    EXPECT_EQ(resultOf(signIn(AIProvider::Antigravity)), QList<AIModel>{{"m"}});
    ASSERT_EQ(antigravity.runs().size(), 1);
    // This agent signs in within the conversation itself, so one run is enough and headless must
    // be false to let it interact with the user.
    EXPECT_EQ(antigravity.runs().at(0).messages().at(1)["params"]["_meta"]["headless"], false);

    // The first login fails, the second succeeds.
    const StandInTool agent("grok", "[[ $1 == login ]] && { [[ $run != */0 ]]; exit; }\n" + opening());
    EXPECT_EQ(failureOf(signIn(AIProvider::Grok)), "La connexion Grok n’a pas été terminée.");
    EXPECT_EQ(resultOf(signIn(AIProvider::Grok)), QList<AIModel>{{"m"}});
    // Run 0 is the login that fails, and no agent is started after it. Run 1 is the login that
    // succeeds and run 2 the conversation that lists the models.
    EXPECT_EQ(agent.runs().size(), 3);
}

TEST(SubscriptionCLIClient, PassesOnWhatASignInNeedsAndNoKey)
{
    const StandInTool agent("grok", opening());
    // Values double as labels: "secret" must vanish and "kept" must survive, whatever the variable
    // is called. The display, session type and proxy are what a sign-in may need.
    const ScopedVariable variables[] = {{"XAI_API_KEY", "secret"},
                                        {"GEMINI_API_KEY", "secret"},
                                        {"GROK_CLAUDE_HOOKS_ENABLED", "1"},
                                        {"PATH", ""},
                                        {"WAYLAND_DISPLAY", "kept"},
                                        {"XDG_SESSION_TYPE", "kept"},
                                        {"https_proxy", "kept"}};
    EXPECT_EQ(failureOf(AIClient::checkConnection(grok, "secret", {})), "");

    const QProcessEnvironment environment = agent.runs().at(0).environment;
    const auto count = [&](const char *pattern) {
        return environment.toStringList().filter(QRegularExpression(pattern)).size();
    };
    EXPECT_EQ(count("=secret$"), 0);
    EXPECT_EQ(count("=kept$"), 3);
    // The pattern requires a 0, so a switch left at the 1 set above would not be counted.
    EXPECT_EQ(count("^GROK_.*_ENABLED=0$"), 10);
    // An empty search path adds nothing, not even a trailing colon, which would stand for the
    // current folder.
    EXPECT_EQ(environment.value("PATH"), "/home/linuxbrew/.linuxbrew/bin:/usr/local/bin:/usr/bin:/bin");
}

TEST(SubscriptionCLIClient, LeavesRequestsAndModelListsToTheAgent)
{
    for (const AIProvider provider : {AIProvider::Antigravity, AIProvider::Grok}) {
        const AIConfiguration configuration = configurationOf(provider);
        const QString name = provider == AIProvider::Antigravity ? "Antigravity CLI" : "Grok Build";
        // These providers are reached through a process and have no web address, so asking for one
        // fails with a message that names the tool.
        EXPECT_EQ(errorOf([&] { return configuration.requestURL(); }), "Les demandes passent par " + name + '.');
        EXPECT_EQ(errorOf([&] { return configuration.modelsURL(); }), "Les modèles sont fournis par " + name + '.');
    }
}

TEST(ACPModelSelection, ReadsEitherFormOfList)
{
    const auto models = [](const char *session) { return ACPModelSelection(json(session).toObject()).models; };
    // An option with options of its own is a group: "g" is not listed, but its contents are, at
    // any depth shown here. "b" appears twice and keeps its first, named entry; the empty object
    // is skipped.
    EXPECT_EQ(models(R"({"configOptions":[{"id":"model","options":[
                  {"value":"g","options":[{"options":[{"value":"b","name":"B"}]},{"value":"a"}]},{"value":"b"},{}]}]})"),
              (QList<AIModel>{{"b", {}, "B"}, {"a"}}));
    // A model option without a list falls back to the "models" member. There the empty identifier
    // is dropped, and the first "a" wins although the second has a name.
    EXPECT_EQ(models(R"({"configOptions":[{"id":"model"}],
                  "models":{"availableModels":[{"modelId":"a"},{"modelId":""},{"modelId":"a","name":"A"}]}})"),
              QList<AIModel>{{"a"}});
    // The stray string makes the configuration options unusable as a whole, so "b" is given up and
    // the other list is read.
    EXPECT_EQ(models(R"({"configOptions":[{"id":"model","options":[{"value":"b"}]},"model"],
                  "models":{"availableModels":[{"modelId":"a"}]}})"),
              QList<AIModel>{{"a"}});
    EXPECT_THROW(models(R"({"models":{"availableModels":[{"modelId":"a"},null]}})"), UserError);
    // A list that is present but empty does not fall back: it is an error even though the other
    // form offers "a".
    EXPECT_THROW(
        models(R"({"configOptions":[{"id":"model","options":[]}],"models":{"availableModels":[{"modelId":"a"}]}})"),
        UserError);
}

TEST(CommandLineTools, PrefersTheUsualFoldersAndNeverSearchesARelativeOne)
{
    const QString name = "trevalune-test-tool";
    const ScratchFolder folder;
    const QString elsewhere = folder.write("bin/" + name, "");
    const auto findWith = [&](const QString &searchPath) {
        // Lives until the search has returned, then puts the former PATH back.
        const ScopedVariable variable("PATH", searchPath);
        return CommandLineTools::find(name, {}).value_or("none");
    };
    // The file exists but may not be executed yet, so it is not a match.
    EXPECT_EQ(findWith(folder.path("bin")), "none");
    QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(findWith(folder.path("bin")), elsewhere);
    // The relative path leads to the same executable, so its form is the sole reason for the
    // refusal.
    EXPECT_EQ(findWith(QDir::current().relativeFilePath(folder.path("bin"))), "none");

    const StandInTool installed(name, "");
    // Both copies can now be run, and the one outside PATH must win.
    EXPECT_EQ(findWith(folder.path("bin")), installed.path());
}
