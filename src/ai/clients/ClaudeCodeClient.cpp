/*
 * Runs the Claude Code tool as a separate process for each operation and reads the JSON it prints.
 * Each run gets a cleaned environment and its own time limit. Signing in and generating both rely
 * on the account query: the first to confirm that the login took effect, the second to refuse
 * before any prompt is sent.
 */
#include "ai/clients/ClaudeCodeClient.h"

#include "ai/clients/CommandLineTools.h"
#include "core/JSON.h"
#include "model/ScenarioError.h"
#include "platform/NativeProcessRun.h"

using namespace std::chrono_literals;

namespace {

constexpr auto statusTimeout = 20s;
// Long enough for a person to finish signing in through the browser.
constexpr auto signInTimeout = 600s;
constexpr auto generationTimeout = 180s;

const QStringList statusArguments = {"auth", "status"};
const QStringList signInArguments = {"auth", "login"};
// The sign-in methods that count as a subscription; accountFrom refuses the others.
const QStringList subscriptionMethods = {"oauth_token", "claude.ai"};

QCoro::Task<NativeProcessResult> run(const QStringList &arguments, const QString &input,
                                     std::chrono::milliseconds timeout, const std::stop_token &stop)
{
    // The tool is looked up and the environment rebuilt on each run, so a tool installed meanwhile
    // is found without a restart.
    const ToolCommand command{"Claude Code", ClaudeCodeClient::executable(), arguments,
                              ClaudeCodeClient::environment(QProcessEnvironment::systemEnvironment())};
    return NativeProcessRun::run(command, input.toUtf8(), timeout, stop);
}

/// One turn of plain text: no settings, hooks, tools or saved conversation.
QStringList generationArguments(const QString &model, const QString &system)
{
    // clang-format off
    return {
        "--safe-mode",
        "--setting-sources", "",
        "--settings", R"({"disableAllHooks":true})",
        "--strict-mcp-config",
        "--mcp-config", R"({"mcpServers":{}})",
        "--tools", "",
        "--disallowedTools", "mcp__*",
        "--no-session-persistence",
        "--max-turns", "1",
        "--print",
        "--output-format", "json",
        "--model", model,
        "--system-prompt", system,
    };
    // clang-format on
}

// Separates three outcomes: output that is not a JSON object throws, a signed-out tool gives
// nothing, and a sign-in that is not a subscription throws with its own message.
std::optional<ClaudeCodeAccount> accountFrom(const NativeProcessResult &result)
{
    const JSONValue status = JSON::parseOrNull(result.output);
    if (!status.isObject()) {
        throw ScenarioError::invalid(
            "Claude Code n’a pas renvoyé son état de connexion. Mettez-le à jour, puis réessayez.");
    }
    // The output is parsed before the exit status is looked at, so a tool that reports being
    // signed out with a failing status still counts as signed out, not as broken.
    if (result.status != 0 || !status["loggedIn"].isTrue())
        return std::nullopt;
    if (!subscriptionMethods.contains(status["authMethod"].toString())) {
        throw ScenarioError::invalid(
            "Claude Code utilise une clé API ou un fournisseur externe. Connectez votre compte Claude pour utiliser cette option.");
    }
    return ClaudeCodeAccount{status["email"].asString()};
}

QString responseFrom(const NativeProcessResult &result)
{
    const JSONValue answer = JSON::parseOrNull(result.output);
    QString text = answer["result"].toString();
    // All four signs of success are required. A missing "is_error" or "subtype" counts as a
    // failure too, since neither then equals the expected value.
    if (result.status != 0 || answer["is_error"] != false || answer["subtype"] != "success" || text.isEmpty()) {
        throw ScenarioError::invalid(
            "Claude Code n’a pas pu préparer la proposition. Vérifiez votre connexion et votre quota, ou mettez Claude Code à jour.");
    }
    return text;
}

}

QString ClaudeCodeClient::executable()
{
    if (const auto path = CommandLineTools::find("claude", {".claude/local"}))
        return *path;
    throw ScenarioError::invalid("Installez Claude Code pour connecter votre compte Claude, puis réessayez.");
}

QProcessEnvironment ClaudeCodeClient::environment(QProcessEnvironment inherited)
{
    // The first two alternatives are prefixes and the last two are whole names: ANTHROPIC_API_KEY
    // and CLAUDECODE are removed, while a name such as CLAUDECODE_X stays.
    static const QRegularExpression unwanted("^(ANTHROPIC_|CLAUDE_CODE_|CLAUDE_CONFIG_DIR$|CLAUDECODE$)");
    for (const QString &name : inherited.keys().filter(unwanted))
        inherited.remove(name);
    inherited.insert("PATH", CommandLineTools::searchPath(inherited));
    // Must come after the removal, because the pattern above matches this name as well.
    inherited.insert("CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC", "1");
    return inherited;
}

QCoro::Task<std::optional<ClaudeCodeAccount>> ClaudeCodeClient::account(std::stop_token stop)
{
    const NativeProcessResult result = co_await run(statusArguments, "", statusTimeout, stop);
    co_return accountFrom(result);
}

QCoro::Task<ClaudeCodeAccount> ClaudeCodeClient::signIn(std::stop_token stop)
{
    const NativeProcessResult result = co_await run(signInArguments, "", signInTimeout, stop);
    if (result.status == 0) {
        // A zero exit status is not enough: the account is queried again, which also rejects a
        // login made with something other than a subscription.
        const std::optional<ClaudeCodeAccount> signedIn = co_await account(stop);
        if (signedIn)
            co_return *signedIn;
    }
    throw ScenarioError::invalid("La connexion Claude n’a pas été terminée. Réessayez dans les réglages.");
}

QCoro::Task<QString> ClaudeCodeClient::generate(QString model, QString system, QString prompt, std::stop_token stop)
{
    // Asked before every generation, since the sign-in belongs to the tool and may have changed
    // since the last one.
    const std::optional<ClaudeCodeAccount> signedIn = co_await account(stop);
    if (!signedIn)
        throw ScenarioError::invalid("Connectez votre compte Claude dans les réglages de l’assistant.");
    const QStringList arguments = generationArguments(model, system);
    // The prompt travels as the process's input, whereas the system text is one of its arguments.
    const NativeProcessResult result = co_await run(arguments, prompt, generationTimeout, stop);
    co_return responseFrom(result);
}
