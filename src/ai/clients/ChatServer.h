#pragma once

#include "ai/clients/AIConfiguration.h"
#include "ai/clients/AIModel.h"
#include "platform/HTTP.h"

#include <QCoroTask>

#include <stop_token>

/// A provider that is reached by its address: Ollama, or any server that speaks OpenAI's chat completions.
/// It must outlive its operations, which retry nothing and fail with a `UserError`.
class ChatServer
{
public:
    ChatServer(AIConfiguration configuration, QString key, SessionConfiguration session, std::stop_token stop);

    [[nodiscard]] QCoro::Task<QString> generate(QString system, QString user) const;

    /// Those that can converse, sorted.
    [[nodiscard]] QCoro::Task<QList<AIModel>> models() const;

    [[nodiscard]] QCoro::Task<> checkConnection() const;

private:
    [[nodiscard]] HTTPRequest generationRequest(const QString &system, const QString &user) const;
    [[nodiscard]] HTTPRequest testRequest() const;
    [[nodiscard]] JSONObject chatBody(const JSONArray &messages) const;
    [[nodiscard]] QCoro::Task<bool> canComplete(QString model) const;
    [[nodiscard]] QCoro::Task<JSONObject> perform(HTTPRequest request) const;
    [[nodiscard]] QCoro::Task<QString> stream(HTTPRequest request) const;

    AIConfiguration m_configuration;
    AIProvider m_provider;
    QString m_key;
    SessionConfiguration m_session;
    std::stop_token m_stop;
};
