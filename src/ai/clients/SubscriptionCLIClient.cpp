/*
 * Drives the Antigravity and Grok command-line agents through an ACP connection to a process
 * started for each operation. Listing models opens a session and reads the choices it announces;
 * generating opens one, selects the model, sends the prompt and then takes the text from the
 * connection. The processes see only a chosen set of environment variables.
 */
#include "ai/clients/SubscriptionCLIClient.h"

#include "ai/clients/ACPModelSelection.h"
#include "ai/clients/CommandLineTools.h"
#include "core/Unicode.h"
#include "model/ScenarioError.h"
#include "platform/NativeProcessRun.h"

using namespace std::chrono_literals;

namespace {

constexpr auto loginTimeout = 600s;
constexpr auto modelChoiceTimeout = 30s;
constexpr auto promptTimeout = 240s;

// How to start one agent, and the sign-in method named when its session is opened.
struct Agent
{
    QString program;
    QStringList arguments;
    QString authenticationMethod;
};

const Agent &agentOf(AIProvider provider)
{
    // Static, so the references returned stay valid across the suspensions of the coroutines that
    // hold them. Any provider other than Antigravity gets Grok.
    static const Agent antigravity{"agy", {"acp", "--sandbox", "--disable-telemetry"}, "oauth-personal"};
    static const Agent grok{"grok", {"agent", "stdio"}, "cached_token"};
    return provider == AIProvider::Antigravity ? antigravity : grok;
}

// Names what may pass; everything else is dropped, including API keys set in the teacher's shell.
// PATH is absent because environment builds its own.
bool isPassedOn(const QString &variable)
{
    static const QStringList basics = {"HOME", "USER", "LOGNAME", "TMPDIR", "LANG", "LC_ALL", "SHELL"};
    static const QStringList network = {"SSL_CERT_FILE", "SSL_CERT_DIR", "HTTPS_PROXY", "HTTP_PROXY",
                                        "NO_PROXY",      "https_proxy",  "http_proxy",  "no_proxy"};
    // What opening a browser and reaching the keyring need.
    static const QStringList desktop = {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
                                        "BROWSER"};
    return basics.contains(variable) || network.contains(variable) || desktop.contains(variable)
           || variable.startsWith("XDG_");
}

ToolCommand command(AIProvider provider, const QStringList &arguments)
{
    return {provider.agentName(), SubscriptionCLIClient::executable(provider), arguments,
            SubscriptionCLIClient::environment(QProcessEnvironment::systemEnvironment())};
}

// Runs the separate login command and waits for it to end. Its output is not read: only the exit
// status tells success.
QCoro::Task<> logInToGrok(std::stop_token stop)
{
    const ToolCommand login = command(AIProvider::Grok, {"login"});
    const NativeProcessResult result = co_await NativeProcessRun::run(login, QByteArray(), loginTimeout, stop);
    if (result.status != 0)
        throw ScenarioError::invalid("La connexion Grok n’a pas été terminée.");
}

QCoro::Task<JSONObject> chooseModel(ACPConnection &connection, const ACPModelSelection &selection, const QString &model)
{
    // Checked against the session just opened, as a model saved in the settings may have been
    // withdrawn since.
    if (!selection.offers(model))
        throw ScenarioError::invalid("Ce modèle n’est plus disponible. Actualisez les modèles dans les réglages.");
    // Agents offer the choice in one of two ways: as a session option with its own identifier, or
    // through a dedicated request when no such option was announced.
    if (selection.configID) {
        return connection.request(
            "session/set_config_option",
            {{"sessionId", connection.sessionID()}, {"configId", *selection.configID}, {"value", model}},
            modelChoiceTimeout);
    }
    return connection.request("session/set_model", {{"sessionId", connection.sessionID()}, {"modelId", model}},
                              modelChoiceTimeout);
}

/// The protocol has no system prompt, so both texts travel as one.
QCoro::Task<JSONObject> ask(ACPConnection &connection, const QString &system, const QString &prompt)
{
    const QString text =
        "Consignes de l’application :\n" + system
        + "\nRéponds directement dans la conversation. N’utilise aucun outil, fichier, terminal, recherche ou sous-agent."
        + "\n\nDemande :\n" + prompt;
    const JSONArray blocks{JSONObject{{"type", "text"}, {"text", text}}};
    return connection.request("session/prompt", {{"sessionId", connection.sessionID()}, {"prompt", blocks}},
                              promptTimeout);
}

}

QString SubscriptionCLIClient::executable(AIProvider provider)
{
    // The folders of both tools are searched for either one; the program's name tells them apart.
    if (const auto path = CommandLineTools::find(agentOf(provider).program, {".antigravity/bin", ".grok/bin"}))
        return *path;
    throw ScenarioError::invalid("Installez " + provider.agentName() + ", puis réessayez.");
}

QProcessEnvironment SubscriptionCLIClient::environment(const QProcessEnvironment &inherited)
{
    // Built up from nothing instead of trimmed, so a variable unknown to this code does not reach
    // the agent.
    QProcessEnvironment result;
    for (const QString &variable : inherited.keys()) {
        if (isPassedOn(variable))
            result.insert(variable, inherited.value(variable));
    }
    // Taken from the inherited environment, since the result has no PATH yet.
    result.insert("PATH", CommandLineTools::searchPath(inherited));
    result.insert("GROK_DISABLE_AUTOUPDATER", "1");
    result.insert("AGY_CLI_DISABLE_AUTO_UPDATE", "true");
    // Grok would otherwise adopt what the teacher has set up for other tools.
    for (const QString tool : {"CURSOR", "CLAUDE"}) {
        // Two tools times five features give ten variables, such as GROK_CURSOR_SKILLS_ENABLED,
        // all set to "0".
        for (const QString feature : {"SKILLS", "RULES", "AGENTS", "MCPS", "HOOKS"})
            result.insert("GROK_" + tool + '_' + feature + "_ENABLED", "0");
    }
    return result;
}

QCoro::Task<QList<AIModel>> SubscriptionCLIClient::models(AIProvider provider, AgentSignIn signIn, std::stop_token stop)
{
    // Grok signs in through its own command, which has to finish before the agent starts. For
    // Antigravity, the sign-in mode passed to openSession is all there is.
    if (signIn == AgentSignIn::Interactive && provider == AIProvider::Grok)
        co_await logInToGrok(stop);
    const Agent &agent = agentOf(provider);
    ACPConnection connection(command(provider, agent.arguments), stop);
    const JSONObject session = co_await connection.openSession(agent.authenticationMethod, signIn);
    co_return ACPModelSelection(session).models;
}

QCoro::Task<QString> SubscriptionCLIClient::generate(AIProvider provider, QString model, QString system, QString prompt,
                                                     std::stop_token stop)
{
    const Agent &agent = agentOf(provider);
    ACPConnection connection(command(provider, agent.arguments), stop);
    // Generating always asks for a headless session; an interactive sign-in can only be requested
    // through models.
    const JSONObject session = co_await connection.openSession(agent.authenticationMethod, AgentSignIn::Headless);
    const ACPModelSelection selection(session);
    // Awaited before the prompt is sent, so that the question goes to the chosen model. The reply
    // is not used; a failure surfaces as an exception.
    co_await chooseModel(connection, selection, model);

    const JSONObject turn = co_await ask(connection, system, prompt);
    // The reply to the prompt carries the reason for stopping, while the text is gathered by the
    // connection. Any reason but "end_turn" discards the text, even if some had arrived.
    if (turn["stopReason"] != "end_turn" || Unicode::isBlank(connection.answer())) {
        throw ScenarioError::invalid("La réponse de " + provider.agentName()
                                     + " est incomplète. Vérifiez votre quota, puis réessayez.");
    }
    co_return connection.answer();
}
