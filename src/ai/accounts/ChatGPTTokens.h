#pragma once

#include <QStringList>

#include <chrono>
#include <optional>

/// An answer of the token endpoint.
struct ChatGPTTokens
{
    QString accessToken;
    std::optional<QString> refreshToken;
    std::optional<QString> idToken;
    QStringList scopes;
    std::chrono::milliseconds lifetime;

    /// Throws a `UserError` unless the answer holds a bearer token with some time to live.
    [[nodiscard]] static ChatGPTTokens decode(const QByteArray &answer);
};
