#pragma once

#include "site/account/SiteOAuthConfiguration.h"

#include <QDateTime>

#include <chrono>

/// What a sign-in through the browser yields, for the exchange of its code.
struct SiteOAuthGrant
{
    QString code;
    QString verifier;
    QUrl redirectURI;
};

/// One sign-in to the account site through the browser: an authorization code with PKCE, a redirect to the
/// loopback address, and the site's name in the answer. It is never stored.
class SiteSignInAttempt
{
public:
    static constexpr std::chrono::seconds lifetime{600};

    /// Throws a `SiteAuthError` unless the redirect URI is one of the loopback receiver's.
    SiteSignInAttempt(SiteOAuthConfiguration configuration, QUrl redirectURI, const QDateTime &now);

    /// The page to open in the browser. The verifier is not in it.
    [[nodiscard]] QUrl authorizationURL() const;

    /// The grant of a redirect that answers this very attempt in time; otherwise throws a `SiteAuthError`.
    [[nodiscard]] SiteOAuthGrant callback(const QUrl &url, const QDateTime &now) const;

    [[nodiscard]] const SiteOAuthConfiguration &configuration() const { return m_configuration; }
    [[nodiscard]] const QUrl &redirectURI() const { return m_redirectURI; }
    [[nodiscard]] const QString &verifier() const { return m_verifier; }
    [[nodiscard]] const QString &state() const { return m_state; }
    [[nodiscard]] const QDateTime &expiresAt() const { return m_expiresAt; }

private:
    SiteOAuthConfiguration m_configuration;
    QUrl m_redirectURI;
    QString m_verifier;
    QString m_state;
    QDateTime m_expiresAt;
};
