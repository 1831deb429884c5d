#pragma once

#include <QSet>
#include <QUrl>

/// Which account site to sign in to, and the shapes of the tokens that it hands out.
struct SiteOAuthConfiguration
{
    /// Sent to the site in every exchange.
    static constexpr auto clientID = "trevalune-mac";

    /// The site of this build, set when it is built; without one, nobody can sign in.
    [[nodiscard]] static const SiteOAuthConfiguration &production();

    /// What the application asks for, and all that it accepts.
    [[nodiscard]] static const QSet<QString> &scopes();

    /// Whether the issuer is a root address over HTTPS: a scheme and a host, and nothing after.
    [[nodiscard]] bool isConfigured() const;

    /// The issuer, a slash and `name`.
    [[nodiscard]] QUrl endpoint(const QString &name) const;

    /// Two configurations name the same site when their issuers are equal.
    bool operator==(const SiteOAuthConfiguration &other) const { return issuer == other.issuer; }

    QUrl issuer;
    /// The four characters before the 43 of an access token, and of a refresh token.
    QString accessTokenPrefix;
    QString refreshTokenPrefix;
};
