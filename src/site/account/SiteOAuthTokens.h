#pragma once

#include "core/JSONValue.h"
#include "site/account/SiteOAuthConfiguration.h"

#include <QDateTime>

/// The tokens of a session with the account site, with the moments at which they end.
struct SiteOAuthTokens
{
    /// Whether both tokens have the site's shapes, the scopes are exactly those asked for and the dates are valid.
    [[nodiscard]] bool validFormat(const SiteOAuthConfiguration &configuration) const;

    /// The stored form: dates in seconds since the first of January 2001.
    [[nodiscard]] JSONValue encode() const;

    /// Throws a `UserError` when a member is missing or of another kind.
    [[nodiscard]] static SiteOAuthTokens decode(const JSONValue &stored);

    bool operator==(const SiteOAuthTokens &) const = default;

    QString access;
    QString refresh;
    QDateTime accessExpiresAt;
    QDateTime refreshExpiresAt;
    QSet<QString> scopes;
};

/// An answer of the site's token endpoint as it came. Only `tokens` makes it usable.
struct SiteOAuthTokenResponse
{
    /// Throws `SiteAuthError::InvalidResponse` unless every member is there, of its kind.
    [[nodiscard]] static SiteOAuthTokenResponse decode(QByteArrayView body);

    /// The tokens, their ends counted from `now`; throws `SiteAuthError::InvalidResponse` for an answer that
    /// is not bearer tokens of the site's shapes, with sensible lifetimes and exactly the scopes asked for.
    [[nodiscard]] SiteOAuthTokens tokens(const QDateTime &now, const SiteOAuthConfiguration &configuration) const;

    QString accessToken;
    QString refreshToken;
    QString tokenType;
    double expiresIn = 0;
    double refreshExpiresIn = 0;
    QString scope;
};
