/*
 * Runs an agent as a child process and exchanges JSON-RPC messages with it, one per line.
 * openSession() sends initialize, authenticate and session/new in that order, each through
 * request(). A request leaves a null entry in m_pending under its id and suspends; receive()
 * splits the output into lines, and receiveMessage() fills the entry and wakes the waiter. The
 * first failure is kept in m_failure and ends the process, and requests still without an answer
 * throw it.
 */
#include "ai/clients/ACPConnection.h"

#include "ai/clients/ACPRemoteError.h"
#include "core/JSON.h"
#include "model/ScenarioError.h"

using namespace std::chrono_literals;

namespace {

constexpr int protocolVersion = 1;
constexpr int methodNotFound = -32601;
constexpr qint64 outputLimit = 20'000'000;
constexpr auto openingTimeout = 30s;
constexpr auto signInTimeout = 600s;
constexpr auto invalidResponse = "Réponse ACP invalide.";

// Announces neither file access nor a terminal, in keeping with refuse(), which grants none of the
// agent's calls.
JSONObject introduction()
{
    const JSONObject files{{"readTextFile", false}, {"writeTextFile", false}};
    return {
        {"protocolVersion", protocolVersion},
        {"clientInfo", JSONObject{{"name", "trevalune"}, {"title", "Trevalune"}, {"version", "1.0"}}},
        {"clientCapabilities", JSONObject{{"fs", files}, {"terminal", false}}},
    };
}

JSONObject authentication(const QString &method, AgentSignIn signIn)
{
    return {{"methodId", method}, {"_meta", JSONObject{{"headless", signIn == AgentSignIn::Headless}}}};
}

JSONObject newSession(const QString &directory)
{
    return {{"cwd", directory}, {"mcpServers", JSONArray()}};
}

}

ACPConnection::ACPConnection(const ToolCommand &command, std::stop_token stop)
    : m_name(command.serviceName)
    , m_stop(std::move(stop))
    , m_process(ChildProcess::prepare(command, "Trevalune-ACP-"))
    , m_directory(m_process->workingDirectory())
{
    // Checked before the process starts, so a caller that has already been stopped launches
    // nothing.
    checkCancellation(m_stop);
    ChildProcess *process = m_process.get();
    connect(&m_output, &OutputPipe::received, this, &ACPConnection::receive);
    connect(&m_output, &OutputPipe::ended, this, &ACPConnection::ended);
    connect(process, &QProcess::finished, this, &ACPConnection::exited);
    // The child has its own copy of the write end by now. While the parent kept one open too, the
    // pipe would not report its end when the child exits.
    connect(process, &QProcess::started, &m_output, &OutputPipe::closeWriteEnd);
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // QProcess emits no finished signal after a failed launch, so this is the only news of it.
        // Other errors take the path of an exit.
        if (error == QProcess::FailedToStart)
            fail(process->launchFailureMessage());
        else
            exited();
    });
    // The descriptor has to be set before the start to reach the child, and the signals are
    // connected above so that none is missed.
    process->setOutputDescriptor(m_output.writeEnd());
    process->start();
}

QCoro::Task<JSONObject> ACPConnection::openSession(QString authenticationMethod, AgentSignIn signIn)
{
    const JSONObject agent = co_await request("initialize", introduction(), openingTimeout);
    checkHandshake(agent, authenticationMethod);

    // An interactive sign-in waits for a person and gets 600 seconds, a headless one 30.
    const auto timeout = signIn == AgentSignIn::Interactive ? signInTimeout : openingTimeout;
    co_await request("authenticate", authentication(authenticationMethod, signIn), timeout);

    const JSONObject session = co_await request("session/new", newSession(m_directory), openingTimeout);
    // Until this is set, collect() drops text, so what the agent says before the session opens
    // stays out of the answer.
    m_sessionID = session["sessionId"].toString();
    if (m_sessionID.isEmpty())
        throw ScenarioError::invalid(m_name + " n’a pas ouvert de conversation.");
    co_return session;
}

// Parameters are taken by value, here as in openSession(), because the coroutine suspends and a
// reference could outlive its argument.
QCoro::Task<JSONObject> ACPConnection::request(QString method, JSONObject params, std::chrono::milliseconds timeout)
{
    checkCancellation(m_stop);
    const int id = ++m_lastID;
    // Null means still waiting. The entry exists before the message is sent, so the answer finds
    // it.
    m_pending.insert(id, nullptr);
    send({{"id", id}, {"method", method}, {"params", params}});

    QTimer timer;
    // A timeout fails the whole connection, not just this call. The timer is local and stops when
    // the request returns or throws.
    timer.callOnTimeout(this, [this] {
        if (m_process)
            fail(m_process->timeoutMessage());
    });
    timer.start(timeout);
    // Another call's answer also triggers m_changed, so the condition is tested again: with 3 and
    // 4 pending, the answer to 4 leaves 3 waiting.
    while (m_pending[id].isNull() && !m_failure)
        co_await m_changed.next(m_stop);

    // An answer that arrived before a failure still counts, since the failure is thrown only for
    // an entry that is still null.
    const JSONValue response = m_pending.take(id);
    if (response.isNull())
        throw ScenarioError::invalid(*m_failure);
    co_return resultOf(response.toObject());
}

void ACPConnection::checkHandshake(const JSONObject &agent, const QString &authenticationMethod) const
{
    if (agent["protocolVersion"] != protocolVersion)
        throw ScenarioError::invalid("Version ACP incompatible. Mettez " + m_name + " à jour.");
    const JSONArray methods = agent["authMethods"].toArray();
    if (std::ranges::none_of(methods, [&](const JSONValue &method) { return method["id"] == authenticationMethod; })) {
        throw ScenarioError::invalid(
            m_name
            + " ne propose pas la connexion par compte attendue. Mettez-le à jour et connectez-vous dans son interface officielle.");
    }
}

JSONObject ACPConnection::resultOf(const JSONObject &response) const
{
    // An error without an integer code is reported as internalError. A result that is missing or
    // not an object is rejected below, even for calls whose result is not used.
    if (response["error"].isObject())
        throw ACPRemoteError(response["error"]["code"].asInteger().value_or(ACPRemoteError::internalError), m_name);
    if (!response["result"].isObject())
        throw ScenarioError::invalid(invalidResponse);
    return response["result"].toObject();
}

void ACPConnection::receive(const QByteArray &bytes)
{
    // Adds up over successive calls, so many small messages can reach the limit too. Exactly
    // 20,000,000 bytes still pass; one more fails.
    m_receivedBytes += bytes.size();
    if (m_receivedBytes > outputLimit)
        fail("La réponse du service est trop volumineuse.");
    if (m_failure)
        return;

    m_buffer.append(bytes);
    // Bytes can stop in the middle of a line; the unfinished part waits in m_buffer for the next
    // call.
    while (const std::optional<QByteArray> line = m_buffer.takeLine()) {
        if (line->isEmpty())
            continue;
        const JSONValue message = JSON::parseOrNull(*line);
        if (!message.isObject())
            return fail(invalidResponse);
        receiveMessage(message.toObject());
    }
}

void ACPConnection::receiveMessage(const JSONObject &message)
{
    // A method with an id is a call that expects a reply, one without is a notification.
    // Notifications other than session/update are ignored.
    if (message["method"].isString()) {
        if (message.contains("id"))
            refuse(message);
        else if (message["method"] == "session/update")
            collect(message["params"]);
        return;
    }
    // An answer with an unknown id is dropped, and so is a second answer to the same call, because
    // its entry is no longer null.
    const auto call = m_pending.find(message["id"].asInteger().value_or(0));
    if (call != m_pending.end() && call->isNull()) {
        *call = message;
        m_changed.wake();
    }
}

// A permission request gets a normal result that says cancelled, other calls an error. The id is
// returned as it came, so the agent can match the reply.
void ACPConnection::refuse(const JSONObject &call)
{
    JSONObject reply{{"id", call["id"]}};
    if (call["method"] == "session/request_permission")
        reply.set("result", JSONObject{{"outcome", JSONObject{{"outcome", "cancelled"}}}});
    else
        reply.set("error", JSONObject{{"code", methodNotFound}, {"message", "Client capability not supported"}});
    send(reply);
}

void ACPConnection::collect(const JSONValue &params)
{
    const JSONValue update = params["update"];
    if (!m_sessionID.isEmpty() && params["sessionId"] == m_sessionID && update["sessionUpdate"] == "agent_message_chunk"
        && update["content"]["type"] == "text")
        m_answer += update["content"]["text"].toString();
}

void ACPConnection::send(JSONObject message)
{
    message.set("jsonrpc", "2.0");
    // After a failure there is no process and the message is dropped; request() then throws
    // m_failure instead of waiting.
    if (m_process)
        m_process->write(JSON::compact(message) + '\n');
}

/// The news of an exit can overtake the agent's last words.
void ACPConnection::exited()
{
    // Draining first lets receive() store a last answer, which request() returns in spite of the
    // failure that follows.
    m_output.drain();
    ended();
}

void ACPConnection::ended()
{
    fail(m_name + " s’est arrêté. Vérifiez son installation et votre connexion.");
}

void ACPConnection::fail(const QString &message)
{
    if (m_failure)
        return;
    // Set before the process is destroyed, since ending it can emit signals that lead back here.
    // The guard above then keeps the first reason.
    m_failure = message;
    m_process.reset();
    m_changed.wake();
}
