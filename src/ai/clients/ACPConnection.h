#pragma once

#include "core/JSONValue.h"
#include "platform/ChildProcess.h"
#include "platform/LineBuffer.h"
#include "platform/OutputPipe.h"
#include "platform/Wakeup.h"

/// Whether an agent may ask the teacher to sign in, or must make do with the sign-in that it has.
enum class AgentSignIn { Headless, Interactive };

/// A running agent, spoken to over the Agent Client Protocol: JSON-RPC, one object per line.
/// It is granted nothing but to answer. The first failure stops it, and is what every later call throws.
class ACPConnection : public QObject
{
public:
    /// Starts the agent; destroying the connection stops it.
    ACPConnection(const ToolCommand &command, std::stop_token stop);

    /// Shakes hands, authenticates, and returns the description of a new session.
    [[nodiscard]] QCoro::Task<JSONObject> openSession(QString authenticationMethod, AgentSignIn signIn);

    /// The result of a call. An error that the agent answers is an `ACPRemoteError`, and leaves the connection open.
    [[nodiscard]] QCoro::Task<JSONObject> request(QString method, JSONObject params, std::chrono::milliseconds timeout);

    [[nodiscard]] const QString &sessionID() const { return m_sessionID; }

    /// All that the agent has said in the session.
    [[nodiscard]] const QString &answer() const { return m_answer; }

private:
    void checkHandshake(const JSONObject &agent, const QString &authenticationMethod) const;
    [[nodiscard]] JSONObject resultOf(const JSONObject &response) const;
    void receive(const QByteArray &bytes);
    void receiveMessage(const JSONObject &message);
    void refuse(const JSONObject &call);
    void collect(const JSONValue &params);
    void send(JSONObject message);
    void exited();
    void ended();
    void fail(const QString &message);

    QString m_name;
    std::stop_token m_stop;
    OutputPipe m_output;
    ChildProcess::Handle m_process;
    QString m_directory;
    LineBuffer m_buffer;
    qint64 m_receivedBytes = 0;
    int m_lastID = 0;
    /// The calls that wait, each with null until its response has come.
    QHash<qint64, JSONValue> m_pending;
    std::optional<QString> m_failure;
    Wakeup m_changed;
    QString m_sessionID;
    QString m_answer;
};
