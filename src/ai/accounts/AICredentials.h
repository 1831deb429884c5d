#pragma once

#include "ai/accounts/ChatGPTAuth.h"
#include "ai/clients/AIConfiguration.h"

/// The one place that knows which secret a provider is sent: an API key, a ChatGPT token, or none.
///
/// Where a key is optional, the preferences note that one was stored. Without that note the keyring is left
/// alone, so that a server which asks for no key works on a desktop that has no keyring.
class AICredentials : public QObject
{
    Q_OBJECT

public:
    AICredentials(const AIEnvironment &environment, ChatGPTAuth &chatgpt);

    /// The key for a request, which may be empty. Throws a `UserError` when one is needed and none is at hand.
    [[nodiscard]] QCoro::Task<QString> read(AIConfiguration configuration, std::stop_token stop = {});

    /// Whether the key or the account that the configuration needs is at hand. It sends no request.
    [[nodiscard]] QCoro::Task<bool> isAvailable(AIConfiguration configuration);

    /// Empty when there is none.
    [[nodiscard]] QCoro::Task<QString> storedKey(AIConfiguration configuration);

    /// An empty key deletes the stored one.
    [[nodiscard]] QCoro::Task<> saveKey(QString key, AIConfiguration configuration);

private:
    [[nodiscard]] bool mayHaveStoredKey(const AIConfiguration &configuration) const;
    [[nodiscard]] QStringList accountsWithOptionalKey() const;

    Preferences &m_preferences;
    CredentialStore m_store;
    ChatGPTAuth &m_chatgpt;
};
