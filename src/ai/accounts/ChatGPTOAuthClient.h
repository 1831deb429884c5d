#pragma once

#include "ai/accounts/ChatGPTCredential.h"
#include "ai/accounts/ChatGPTDiscovery.h"
#include "ai/accounts/ChatGPTIdentity.h"
#include "ai/accounts/ChatGPTSignInAttempt.h"
#include "ai/accounts/ChatGPTTokens.h"
#include "platform/Clock.h"
#include "platform/HTTP.h"

#include <QCoroTask>

#include <stop_token>

/// The requests to the ChatGPT sign-in service. It caches nothing and stores nothing.
/// A call that is under way when the client is destroyed ends as cancelled.
class ChatGPTOAuthClient : public QObject
{
    Q_OBJECT

public:
    ChatGPTOAuthClient(SessionConfiguration session, Clock clock);

    [[nodiscard]] QCoro::Task<ChatGPTDiscovery> discovery(std::stop_token stop);

    /// Exchanges the code of a sign-in for the tokens of an account whose identity is verified.
    [[nodiscard]] QCoro::Task<ChatGPTCredential> redeem(ChatGPTSignInAttempt attempt, ChatGPTSignInAttempt::Grant grant,
                                                        ChatGPTDiscovery endpoints, std::stop_token stop);

    /// The credential with new tokens. It cannot be cancelled: the old refresh token is spent once it is sent.
    [[nodiscard]] QCoro::Task<ChatGPTCredential> refresh(ChatGPTCredential credential);

    [[nodiscard]] QCoro::Task<> revoke(QString clientID, QString refreshToken, std::stop_token stop);

private:
    [[nodiscard]] QCoro::Task<QByteArray> data(const HTTPRequest &request, const std::stop_token &stop);
    [[nodiscard]] QCoro::Task<QByteArray> post(const QUrl &endpoint, const OAuth::Parameters &form,
                                               const std::stop_token &stop);
    [[nodiscard]] QCoro::Task<ChatGPTIdentity> identity(QString idToken, QUrl jwksURI, QString clientID,
                                                        std::optional<QString> nonce, std::stop_token stop);
    void take(const ChatGPTTokens &tokens, ChatGPTCredential &credential) const;

    SessionConfiguration m_session;
    Clock m_clock;
};
