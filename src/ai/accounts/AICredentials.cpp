#include "ai/accounts/AICredentials.h"

#include "core/Preferences.h"
#include "model/ScenarioError.h"
#include "platform/WhileAlive.h"

namespace {

constexpr auto optionalKeysKey = "ai.optionalKeys";

bool takesKey(AIProvider provider)
{
    return provider != AIProvider::Ollama && !provider.isAccountConnection();
}

}

AICredentials::AICredentials(const AIEnvironment &environment, ChatGPTAuth &chatgpt)
    : m_preferences(environment.preferences)
    , m_store(environment.secrets)
    , m_chatgpt(chatgpt)
{
}

QCoro::Task<QString> AICredentials::read(AIConfiguration configuration, std::stop_token stop)
{
    const AIProvider provider = configuration.kind();
    QCoro::Task<QString> lookup =
        provider == AIProvider::ChatGPT ? m_chatgpt.bearerToken(stop) : storedKey(configuration);
    const QString key = co_await lookup;
    checkCancellation(stop);
    if (provider.requiresKey() && key.isEmpty())
        throw ScenarioError::invalid("Connectez " + provider.label()
                                     + " avec votre clé API dans les réglages de l’assistant.");
    co_return key;
}

QCoro::Task<bool> AICredentials::isAvailable(AIConfiguration configuration)
{
    if (configuration.kind() == AIProvider::ChatGPT) {
        co_await m_chatgpt.load();
        co_return m_chatgpt.canUsePlan();
    }
    try {
        co_await read(configuration);
        co_return true;
    } catch (const UserError &) {
        co_return false;
    }
}

QCoro::Task<QString> AICredentials::storedKey(AIConfiguration configuration)
{
    QString key;
    if (mayHaveStoredKey(configuration))
        key = co_await whileAlive(this, m_store.read(configuration.accountTag()));
    co_return key;
}

QCoro::Task<> AICredentials::saveKey(QString key, AIConfiguration configuration)
{
    if (!takesKey(configuration.kind()) || (key.isEmpty() && !mayHaveStoredKey(configuration)))
        co_return;
    const QString account = configuration.accountTag();
    co_await whileAlive(this, m_store.save(key, account));
    if (configuration.kind().requiresKey())
        co_return;
    QStringList accounts = accountsWithOptionalKey();
    accounts.removeAll(account);
    if (!key.isEmpty())
        accounts.append(account);
    m_preferences.setValue(optionalKeysKey, accounts);
}

bool AICredentials::mayHaveStoredKey(const AIConfiguration &configuration) const
{
    return configuration.kind().requiresKey() || accountsWithOptionalKey().contains(configuration.accountTag());
}

QStringList AICredentials::accountsWithOptionalKey() const
{
    return m_preferences.value(optionalKeysKey).toStringList();
}
