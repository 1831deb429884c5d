#pragma once

#include "ai/accounts/AISettingsStore.h"
#include "ai/accounts/ChatGPTAuth.h"
#include "ai/accounts/ConnectionModel.h"
#include "ai/clients/ClaudeCodeClient.h"
#include "ai/clients/SubscriptionCLIClient.h"

/// Connects the chosen provider when it is reached through an account, and loads its models into the settings.
class AIAccountConnections : public ConnectionModel
{
    Q_OBJECT

public:
    AIAccountConnections(AISettingsStore &settings, ChatGPTAuth &chatgpt, SessionConfiguration session);

    [[nodiscard]] const std::optional<ClaudeCodeAccount> &claudeAccount() const { return m_claudeAccount; }

    /// Whether the account of the chosen provider can be used now.
    [[nodiscard]] bool isReady() const;

    /// Loads the models of an account that is already connected. Any number of views may ask at once.
    void prepare();

    /// Signs in when that is needed, then loads the models.
    void connectAccount(ChatGPTAuth::Account chatGPTAccount = ChatGPTAuth::Account::Saved);

    void selectChatGPTAccount(const QString &id);

    /// Signs out of ChatGPT. A command-line tool is only switched off here, and keeps its own sign-in.
    void disconnectAccount();

private:
    /// One operation, and the configuration that it was started for.
    struct Request
    {
        AIConfiguration configuration;
        std::stop_token stop;
    };

    void start(const std::function<QCoro::Task<>(const Request &)> &operation);
    void checkCurrent(const Request &request) const;

    [[nodiscard]] QCoro::Task<> resume(Request request);
    [[nodiscard]] QCoro::Task<> establish(ChatGPTAuth::Account chatGPTAccount, Request request);
    [[nodiscard]] QCoro::Task<> withdraw(Request request);

    [[nodiscard]] QCoro::Task<> connectChatGPT(ChatGPTAuth::Account account, Request request);
    [[nodiscard]] QCoro::Task<> switchChatGPTAccount(QString id, Request request);
    [[nodiscard]] QCoro::Task<> loadChatGPTModels(Request request);
    [[nodiscard]] QCoro::Task<> connectClaude(Request request);
    [[nodiscard]] QCoro::Task<> loadClaudeModels(Request request);
    [[nodiscard]] QCoro::Task<> loadAgentModels(AgentSignIn signIn, Request request);
    void adoptModels(const QList<AIModel> &models, const Request &request);

    AISettingsStore &m_settings;
    ChatGPTAuth &m_chatgpt;
    SessionConfiguration m_session;
    QString m_operationAccount;
    std::optional<ClaudeCodeAccount> m_claudeAccount;
    /// The agents that have answered since the application started.
    QSet<AIProvider> m_connectedSubscriptions;
};
