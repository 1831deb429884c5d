#pragma once

#include "ai/accounts/AIEnvironment.h"
#include "ai/accounts/ChatGPTOAuthClient.h"
#include "ai/accounts/ChatGPTVaultStore.h"
#include "platform/Wakeup.h"

/// The teacher's ChatGPT accounts: signing in and out, choosing one, and its bearer token.
/// The keyring is read when an account is first needed, so there are none before `load` or an operation.
class ChatGPTAuth : public ChangeNotifier
{
    Q_OBJECT

public:
    enum class Account {
        Saved,   ///< The selected registration, or one that an earlier attempt left unfinished.
        Another, ///< A new registration.
    };
    using Consent = ChatGPTSignInAttempt::Consent;

    explicit ChatGPTAuth(const AIEnvironment &environment);

    [[nodiscard]] QList<ChatGPTAccountInfo> accounts() const;
    [[nodiscard]] std::optional<ChatGPTAccountInfo> activeAccount() const;

    /// Whether there is an active account, and it may use its subscription.
    [[nodiscard]] bool canUsePlan() const;

    /// True during a sign-out too.
    [[nodiscard]] bool signingIn() const { return m_signingIn; }

    [[nodiscard]] const QString &storageError() const { return m_store.storageError(); }

    /// Makes the stored accounts known. A keyring that refuses shows in `storageError`, and is not asked again.
    [[nodiscard]] QCoro::Task<> load();

    /// Like `load`, for when the teacher insists: it asks again, and throws the keyring's refusal.
    [[nodiscard]] QCoro::Task<> reload() { return m_store.load(); }

    [[nodiscard]] QCoro::Task<> signIn(Account account, Consent consent, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> selectAccount(QString clientID);

    /// The access token of the active account. Near its expiry it is refreshed, once for all callers.
    [[nodiscard]] QCoro::Task<QString> bearerToken(std::stop_token stop = {});

    /// Gives a notice when the service has not confirmed the revocation. The registration stays.
    [[nodiscard]] QCoro::Task<std::optional<QString>> signOut(std::stop_token stop = {});

    /// Drops the tokens of the active account when the error says that they are worthless. `clientID` names
    /// the account that made the request, so that no other can suffer for it.
    void handleAPIError(const std::exception &error, const std::optional<QString> &clientID);

signals:
    /// The browser has done its part: time to come back to the front.
    void signedIn();

private:
    struct Refresh
    {
        bool hasEnded = false;
        std::exception_ptr failure;
    };

    [[nodiscard]] auto beginSigning();
    [[nodiscard]] QCoro::Task<ChatGPTSignInAttempt::Grant> authorize(ChatGPTSignInAttempt &attempt, QUrl endpoint,
                                                                     std::optional<QString> idTokenHint,
                                                                     Consent consent, std::stop_token stop);
    [[nodiscard]] QCoro::Task<> sharedRefresh(ChatGPTCredential credential);
    QCoro::Task<> runRefresh(ChatGPTCredential credential, std::shared_ptr<Refresh> progress);
    [[nodiscard]] QCoro::Task<> renewTokens(ChatGPTCredential credential);
    [[nodiscard]] QString hostID() const;

    AIEnvironment m_environment;
    ChatGPTOAuthClient m_client;
    ChatGPTVaultStore m_store;
    bool m_signingIn = false;

    /// Changes with the account in use: a token asked for under one version is not handed out under another.
    int m_sessionVersion = 0;

    QHash<QString, std::shared_ptr<Refresh>> m_refreshes; ///< Those under way, by client identifier.
    Wakeup m_refreshEnded;
};
