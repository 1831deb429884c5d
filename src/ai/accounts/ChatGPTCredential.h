#pragma once

#include "ai/accounts/ChatGPTAccountInfo.h"

#include <QDateTime>
#include <QStringList>

/// One registered ChatGPT account and its tokens.
struct ChatGPTCredential
{
    QString clientID; ///< Given by the service at the first sign-in; it names the registration for good.
    QString subject;
    std::optional<QString> email;
    std::optional<QString> accessToken;
    std::optional<QString> refreshToken;
    std::optional<QString> idToken;
    QStringList scopes;
    QDateTime expiresAt;

    [[nodiscard]] ChatGPTAccountInfo info() const;

    /// The registration as it stays after a sign-out.
    [[nodiscard]] ChatGPTCredential withoutTokens() const;

    bool operator==(const ChatGPTCredential &) const = default;
};
