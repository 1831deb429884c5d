#pragma once

#include "core/JSON.h"
#include "core/Preferences.h"
#include "support/Awaiting.h"
#include "support/LoopbackServer.h"

/// A compatible AI service on this machine, chosen in the preferences, whose model says what the test tells it to.
class ScriptedProvider
{
public:
    explicit ScriptedProvider(Preferences &preferences)
    {
        preferences.setValue("ai.provider", "compatible");
        preferences.setValue("ai.compatible.endpoint", m_server.plainURL("/v1").toString());
        preferences.setValue("ai.compatible.model", "petit-modèle");
        m_server.handle("/v1/chat/completions", [this](const auto &request, const auto &reply) {
            m_messages = JSON::parse(request.body)["messages"].toArray();
            m_waiting.append(reply);
        });
    }

    /// Waits for the next call of the model, which the test then has to answer.
    [[nodiscard]] LoopbackServer::Reply nextCall()
    {
        runUntil([this] { return !m_waiting.isEmpty(); });
        return m_waiting.takeFirst();
    }

    static void answer(const LoopbackServer::Reply &call, const QString &text)
    {
        call.sendJSON(200, JSONObject{{"choices", JSONArray{JSONObject{{"message", JSONObject{{"content", text}}}}}}});
    }

    void say(const QString &text) { answer(nextCall(), text); }

    /// The two messages of the last call.
    [[nodiscard]] QString system() const { return m_messages.value(0)["content"].toString(); }
    [[nodiscard]] JSONValue user() const { return JSON::parse(m_messages.value(1)["content"].toString().toUtf8()); }

private:
    LoopbackServer m_server;
    JSONArray m_messages;
    QList<LoopbackServer::Reply> m_waiting;
};
