/*
 * Sends form-encoded requests to the site's token and revocation endpoints, and builds the client
 * of its JSON API. The public calls gather their fields and pass them, with the endpoint and a
 * copy of the session, to free coroutines that take everything by value, so a suspended call holds
 * no pointer to the client. `post` is the path they share: it checks the type and status of the
 * answer, then leaves the body to `requestTokens` or `confirmRevocation`.
 */
#include "site/account/SiteOAuthClient.h"

#include "core/JSON.h"
#include "platform/BoundedResponse.h"
#include "platform/OAuth.h"
#include "site/account/SiteAuthError.h"
#include "site/sync/SiteSyncError.h"

using namespace std::chrono_literals;

namespace {

/// The codes with which the site ends a session, whatever the status.
const QSet<QString> &sessionEndingCodes()
{
    static const QSet<QString> codes{"invalid_grant", "invalid_client", "invalid_token", "invalid_scope"};
    return codes;
}

constexpr int firstServerError = 500;

SiteAuthError refusal(const HTTPResponse &response)
{
    // The code in the body goes before the status: a 503 that carries "invalid_grant" still means
    // `Reconnect`. Without such a code, a 503 is `Unavailable` and a 400 is `InvalidResponse`.
    const JSONValue code = JSON::parseOrNull(response.body)["error"];
    if (code.isString() && sessionEndingCodes().contains(code.toString()))
        return SiteAuthError(SiteAuthError::Reconnect);
    return SiteAuthError(response.status >= firstServerError ? SiteAuthError::Unavailable
                                                             : SiteAuthError::InvalidResponse);
}

/// The fields go in order of their names, whatever order they are given in.
QCoro::Task<QByteArray> post(QUrl endpoint, SessionConfiguration session, OAuth::Parameters fields)
{
    std::ranges::sort(fields);
    HTTPRequest request =
        HTTPRequest::post(std::move(endpoint), "application/x-www-form-urlencoded", OAuth::formEncoded(fields));
    request.headers["accept"] = "application/json";
    request.idleTimeout = 30s;
    request.totalTimeout = 60s;
    const HTTPResponse response = co_await BoundedResponse::data(request, session, SiteOAuthClient::answerLimit);
    // The type is checked before the status, so an HTML error page is an `InvalidResponse` even
    // with a 503, and never reaches `refusal`.
    if (response.mediaType() != "application/json")
        throw SiteAuthError(SiteAuthError::InvalidResponse);
    if (!response.isSuccess())
        throw refusal(response);
    co_return response.body;
}

QCoro::Task<SiteOAuthTokenResponse> requestTokens(QUrl endpoint, SessionConfiguration session, OAuth::Parameters fields)
{
    const QByteArray body = co_await post(std::move(endpoint), std::move(session), std::move(fields));
    co_return SiteOAuthTokenResponse::decode(body);
}

QCoro::Task<> confirmRevocation(QUrl endpoint, SessionConfiguration session, OAuth::Parameters fields)
{
    const QByteArray body = co_await post(std::move(endpoint), std::move(session), std::move(fields));
    const JSONValue answer = JSON::parseOrNull(body);
    // A success status alone confirms nothing: a body of `{}` or one that cannot be parsed fails
    // here.
    if (!answer.isObject() || answer["success"] != JSONValue(true))
        throw SiteAuthError(SiteAuthError::InvalidResponse);
}

QCoro::Task<QString> always(QString token)
{
    co_return token;
}

QCoro::Task<> ignore(QString)
{
    co_return;
}

}

SiteOAuthClient::SiteOAuthClient(SiteOAuthConfiguration configuration, SessionConfiguration session)
    : m_configuration(std::move(configuration))
    , m_session(std::move(session))
{
}

// OAuth has the site compare these fields with the authorization request: the redirect address is
// encoded as `authorizationURL` encodes it, and the verifier is the one whose challenge was sent
// there.
QCoro::Task<SiteOAuthTokenResponse> SiteOAuthClient::exchange(const SiteOAuthGrant &grant) const
{
    return requestTokens(m_configuration.endpoint("oauth-token.php"), m_session,
                         {{"client_id", SiteOAuthConfiguration::clientID},
                          {"code", grant.code},
                          {"code_verifier", grant.verifier},
                          {"grant_type", "authorization_code"},
                          {"redirect_uri", grant.redirectURI.toString(QUrl::FullyEncoded)}});
}

QCoro::Task<SiteOAuthTokenResponse> SiteOAuthClient::refresh(const QString &refreshToken) const
{
    return requestTokens(m_configuration.endpoint("oauth-token.php"), m_session,
                         {{"client_id", SiteOAuthConfiguration::clientID},
                          {"grant_type", "refresh_token"},
                          {"refresh_token", refreshToken}});
}

QCoro::Task<> SiteOAuthClient::revoke(const QString &token) const
{
    return confirmRevocation(m_configuration.endpoint("oauth-revoke.php"), m_session,
                             {{"client_id", SiteOAuthConfiguration::clientID}, {"token", token}});
}

namespace {

/// The client and its API client live here, for as long as the call.
QCoro::Task<SiteUser> askWhoIs(SiteOAuthClient client, QString access)
{
    // The lambda is no coroutine itself. It passes a copy of the token to `always`, whose own
    // frame keeps it, so the task does not lean on the lambda's captures.
    const SiteSyncAPI api = client.api([access] { return always(access); });
    co_return co_await api.user();
}

}

QCoro::Task<SiteUser> SiteOAuthClient::user(const QString &access) const
{
    return askWhoIs(*this, access);
}

SiteSyncAPI SiteOAuthClient::api(SiteSyncAPI::Credential credential, SiteSyncAPI::Unauthorized unauthorized) const
{
    // This is a plain function, so its error reaches the caller at once; called from `askWhoIs`,
    // it comes out when the task is awaited.
    const QUrl base = m_configuration.endpoint("api/v1");
    if (base.scheme() != "https" || !isBareAddress(base))
        throw SiteSyncError(SiteSyncError::InvalidResponse);
    // The default argument is empty; `ignore` takes its place and completes without doing
    // anything.
    if (!unauthorized)
        unauthorized = ignore;
    return {base, m_session, std::move(credential), std::move(unauthorized)};
}
