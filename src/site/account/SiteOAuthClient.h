#pragma once

#include "platform/HTTP.h"
#include "site/account/SiteOAuthTokens.h"
#include "site/account/SiteSignInAttempt.h"
#include "site/sync/SiteSyncAPI.h"

#include <QCoroTask>

/// The requests to the account site's token and revocation endpoints. It keeps no tokens and no state: a
/// copy serves as well as the original, and a call goes on when the client it came from is gone.
/// Besides `SiteAuthError`, calls throw the transport's errors and that of an answer over the size limit.
class SiteOAuthClient
{
public:
    /// Token answers are small; a longer one is not read to its end.
    static constexpr qint64 answerLimit = 65'536;

    explicit SiteOAuthClient(SiteOAuthConfiguration configuration, SessionConfiguration session = {});

    [[nodiscard]] const SiteOAuthConfiguration &configuration() const { return m_configuration; }
    [[nodiscard]] const SessionConfiguration &session() const { return m_session; }

    /// The answer as it came; `SiteOAuthTokenResponse::tokens` tells whether it is usable.
    [[nodiscard]] QCoro::Task<SiteOAuthTokenResponse> exchange(const SiteOAuthGrant &grant) const;

    /// Like `exchange`. The refresh token is spent once it is sent, so this cannot be called off.
    [[nodiscard]] QCoro::Task<SiteOAuthTokenResponse> refresh(const QString &refreshToken) const;

    /// Succeeds only when the site confirms.
    [[nodiscard]] QCoro::Task<> revoke(const QString &token) const;

    /// Whom the access token belongs to. Fails as the API client does.
    [[nodiscard]] QCoro::Task<SiteUser> user(const QString &access) const;

    /// A client of the site's JSON API that asks `credential` for its tokens. Throws
    /// `SiteSyncError::InvalidResponse` unless the site is spoken to over HTTPS.
    [[nodiscard]] SiteSyncAPI api(SiteSyncAPI::Credential credential,
                                  SiteSyncAPI::Unauthorized unauthorized = {}) const;

private:
    SiteOAuthConfiguration m_configuration;
    SessionConfiguration m_session;
};
