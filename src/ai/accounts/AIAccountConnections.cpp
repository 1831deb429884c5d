#include "ai/accounts/AIAccountConnections.h"

#include "ai/clients/ChatGPTAPI.h"
#include "model/ScenarioError.h"
#include "platform/WhileAlive.h"

namespace {

/// Claude Code cannot list its models. The first is the default.
QList<AIModel> claudeModels()
{
    return {{"sonnet", {}, "Sonnet"}, {"opus", {}, "Opus"}, {"haiku", {}, "Haiku"}};
}

}

AIAccountConnections::AIAccountConnections(AISettingsStore &settings, ChatGPTAuth &chatgpt,
                                           SessionConfiguration session)
    : m_settings(settings)
    , m_chatgpt(chatgpt)
    , m_session(std::move(session))
{
}

bool AIAccountConnections::isReady() const
{
    const AIProvider provider = m_settings.provider();
    if (provider.usesACP())
        return m_settings.subscriptionServices().contains(provider) && m_connectedSubscriptions.contains(provider);
    if (provider == AIProvider::ChatGPT)
        return m_chatgpt.canUsePlan();
    return m_settings.claudeEnabled() && m_claudeAccount;
}

void AIAccountConnections::prepare()
{
    if (!busy() || m_operationAccount != m_settings.configuration().accountTag())
        start(std::bind_front(&AIAccountConnections::resume, this));
}

void AIAccountConnections::connectAccount(ChatGPTAuth::Account chatGPTAccount)
{
    start(std::bind_front(&AIAccountConnections::establish, this, chatGPTAccount));
}

void AIAccountConnections::selectChatGPTAccount(const QString &id)
{
    start(std::bind_front(&AIAccountConnections::switchChatGPTAccount, this, id));
}

void AIAccountConnections::disconnectAccount()
{
    start(std::bind_front(&AIAccountConnections::withdraw, this));
}

void AIAccountConnections::start(const std::function<QCoro::Task<>(const Request &)> &operation)
{
    const AIConfiguration configuration = m_settings.configuration();
    m_operationAccount = configuration.accountTag();
    perform([=](std::stop_token stop) { return operation({configuration, std::move(stop)}); });
}

/// What arrives after the teacher has chosen another provider must not touch that one's settings.
void AIAccountConnections::checkCurrent(const Request &request) const
{
    checkCancellation(request.stop);
    if (m_settings.configuration().accountTag() != request.configuration.accountTag())
        throw CancellationError();
}

QCoro::Task<> AIAccountConnections::resume(Request request)
{
    const AIProvider provider = request.configuration.kind();
    if (provider == AIProvider::ChatGPT) {
        co_await m_chatgpt.load();
        checkCurrent(request);
        if (m_chatgpt.canUsePlan())
            co_await loadChatGPTModels(request);
    } else if (provider == AIProvider::Claude && m_settings.claudeEnabled()) {
        co_await loadClaudeModels(request);
    } else if (m_settings.subscriptionServices().contains(provider)) {
        co_await loadAgentModels(AgentSignIn::Headless, request);
    }
}

QCoro::Task<> AIAccountConnections::establish(ChatGPTAuth::Account chatGPTAccount, Request request)
{
    const AIProvider provider = request.configuration.kind();
    const auto signIn = m_connectedSubscriptions.contains(provider) ? AgentSignIn::Headless : AgentSignIn::Interactive;
    if (provider == AIProvider::ChatGPT)
        co_await connectChatGPT(chatGPTAccount, request);
    else if (provider == AIProvider::Claude)
        co_await connectClaude(request);
    else if (provider.usesACP())
        co_await loadAgentModels(signIn, request);
}

QCoro::Task<> AIAccountConnections::withdraw(Request request)
{
    const AIProvider provider = request.configuration.kind();
    if (provider == AIProvider::ChatGPT) {
        // Even a sign-out that was cancelled has happened, and says so.
        const std::optional<QString> notice = co_await whileAlive(this, m_chatgpt.signOut(request.stop));
        setMessage(notice.value_or("Compte ChatGPT déconnecté."));
        checkCurrent(request);
        m_settings.resetModels();
    } else if (provider == AIProvider::Claude) {
        m_claudeAccount.reset();
        m_settings.enableClaude(false);
        setMessage("Compte retiré de l’application. Votre connexion dans Claude Code est conservée.");
    } else if (provider.usesACP()) {
        m_connectedSubscriptions.remove(provider);
        m_settings.enableSubscription(provider, false);
        setMessage("Compte retiré de l’application. Votre connexion dans " + provider.agentName() + " est conservée.");
    }
}

QCoro::Task<> AIAccountConnections::connectChatGPT(ChatGPTAuth::Account account, Request request)
{
    const bool isSaved = account == ChatGPTAuth::Account::Saved;
    if (isSaved) {
        co_await m_chatgpt.reload();
        checkCurrent(request);
    }
    if (!isSaved || !m_chatgpt.canUsePlan()) {
        const bool lacksConsent = isSaved && m_chatgpt.activeAccount() && m_chatgpt.activeAccount()->connected;
        const auto consent = lacksConsent ? ChatGPTAuth::Consent::AskAgain : ChatGPTAuth::Consent::AsNeeded;
        co_await m_chatgpt.signIn(account, consent, request.stop);
        checkCurrent(request);
        m_settings.resetModels();
    }
    if (m_chatgpt.canUsePlan())
        co_await loadChatGPTModels(request);
    else
        setMessage("Compte connecté. Autorisez l’utilisation de votre abonnement pour activer l’assistant.");
}

QCoro::Task<> AIAccountConnections::switchChatGPTAccount(QString id, Request request)
{
    co_await m_chatgpt.selectAccount(id);
    checkCurrent(request);
    m_settings.resetModels();
    co_await resume(request);
}

QCoro::Task<> AIAccountConnections::loadChatGPTModels(Request request)
{
    const QString accountID = m_chatgpt.activeAccount()->id;
    QList<AIModel> models;
    try {
        const QString token = co_await m_chatgpt.bearerToken(request.stop);
        checkCurrent(request);
        models = co_await ChatGPTAPI::models(token, m_session, request.stop);
    } catch (const UserError &error) {
        // Only here is a refusal about the active account's tokens: that of a sign-in says nothing of them.
        checkCancellation(request.stop);
        m_chatgpt.handleAPIError(error, accountID);
        throw;
    }
    checkCurrent(request);
    adoptModels(models, request);
    setMessage(models.isEmpty() ? "Aucun modèle disponible pour ce compte ChatGPT."
                                : "ChatGPT est prêt. Votre abonnement est utilisé.");
}

QCoro::Task<> AIAccountConnections::connectClaude(Request request)
{
    if (!isReady()) {
        std::optional<ClaudeCodeAccount> account;
        try {
            account = co_await ClaudeCodeClient::account(request.stop);
        } catch (const UserError &) {
            // The sign-in will tell what is wrong, if anything still is.
        }
        if (!account)
            account = co_await ClaudeCodeClient::signIn(request.stop);
        checkCurrent(request);
        m_claudeAccount = account;
        m_settings.enableClaude(true);
    }
    co_await loadClaudeModels(request);
}

QCoro::Task<> AIAccountConnections::loadClaudeModels(Request request)
{
    const std::optional<ClaudeCodeAccount> account = co_await ClaudeCodeClient::account(request.stop);
    checkCurrent(request);
    m_claudeAccount = account;
    if (!account)
        throw ScenarioError::invalid("Reconnectez votre compte dans Claude Code.");
    m_settings.acceptModels(claudeModels(), request.configuration);
    if (m_settings.configuration().model.isEmpty())
        m_settings.selectModel(claudeModels().first().id);
    setMessage("Claude est prêt avec votre compte Claude Code.");
}

QCoro::Task<> AIAccountConnections::loadAgentModels(AgentSignIn signIn, Request request)
{
    const AIProvider provider = request.configuration.kind();
    m_connectedSubscriptions.remove(provider);
    const QList<AIModel> models = co_await SubscriptionCLIClient::models(provider, signIn, request.stop);
    checkCurrent(request);
    m_settings.enableSubscription(provider, true);
    adoptModels(models, request);
    m_connectedSubscriptions.insert(provider);
    setMessage("Compte connecté via " + provider.agentName()
               + ". Les modèles et quotas dépendent de votre abonnement.");
}

/// An account can only use the models that it lists.
void AIAccountConnections::adoptModels(const QList<AIModel> &models, const Request &request)
{
    m_settings.acceptModels(models, request.configuration);
    if (!m_settings.listsChosenModel())
        m_settings.selectModel(models.isEmpty() ? "" : models.first().id);
}
