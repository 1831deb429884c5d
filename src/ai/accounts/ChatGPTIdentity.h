#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// Who has signed in, as told by an OpenID Connect ID token whose signature and claims have been checked.
struct ChatGPTIdentity
{
    /// What the token must say.
    struct Expected
    {
        QString issuer;
        QString clientID;
        std::optional<QString> nonce; ///< None after a refresh.
        QDateTime now;
    };

    QString subject;
    std::optional<QString> email;
    std::optional<QString> name;

    /// `jwks` is the service's published key set. Only RS256 is accepted. Throws a `UserError`.
    [[nodiscard]] static ChatGPTIdentity verify(const QString &token, const QByteArray &jwks, const Expected &expected);
};
