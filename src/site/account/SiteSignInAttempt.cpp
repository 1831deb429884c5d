/*
 * Makes the secrets of one sign-in, the address that begins it, and the judgement of the address
 * that comes back. The constructor draws a verifier and a state. `authorizationURL` sends the
 * state but only a challenge derived from the verifier; `callback` demands the same state and
 * releases the verifier with the code, for the token exchange.
 */
#include "site/account/SiteSignInAttempt.h"

#include "platform/OAuth.h"
#include "site/account/SiteAuthError.h"

namespace {

constexpr auto callbackPath = "/auth/callback";
constexpr int highestPort = 65535;

bool isLoopbackRedirect(const QUrl &uri)
{
    // `QUrl::port` gives -1 when the address names no port, so the range below also demands an
    // explicit one.
    const int port = uri.port();
    return uri.isValid() && uri.scheme() == "http" && uri.host() == "127.0.0.1" && port >= 1 && port <= highestPort
           && uri.path(QUrl::FullyEncoded) == callbackPath && !uri.hasQuery() && !uri.hasFragment()
           && uri.userInfo().isEmpty() && !uri.authority().contains('@');
}

bool sameEndpoint(const QUrl &callback, const QUrl &redirectURI)
{
    return callback.scheme() == redirectURI.scheme() && callback.host() == redirectURI.host()
           && callback.port() == redirectURI.port()
           && callback.path(QUrl::FullyEncoded) == redirectURI.path(QUrl::FullyEncoded);
}

bool isCode(const QString &code)
{
    static const QRegularExpression shape(QRegularExpression::anchoredPattern("[A-Za-z0-9_-]{43}"));
    return shape.match(code).hasMatch();
}

[[noreturn]] void refuse()
{
    throw SiteAuthError(SiteAuthError::InvalidCallback);
}

}

SiteSignInAttempt::SiteSignInAttempt(SiteOAuthConfiguration configuration, QUrl redirectURI, const QDateTime &now)
    : m_configuration(std::move(configuration))
    , m_redirectURI(std::move(redirectURI))
{
    if (!isLoopbackRedirect(m_redirectURI))
        refuse();
    m_verifier = OAuth::randomValue();
    m_state = OAuth::randomValue();
    m_expiresAt = now.addDuration(lifetime);
}

QUrl SiteSignInAttempt::authorizationURL() const
{
    const OAuth::Parameters parameters{
        {"client_id", SiteOAuthConfiguration::clientID},
        {"response_type", "code"},
        {"redirect_uri", m_redirectURI.toString(QUrl::FullyEncoded)},
        {"code_challenge_method", "S256"},
        {"code_challenge", OAuth::challenge(m_verifier)},
        {"state", m_state},
        {"scope", "designs:read designs:write"},
    };
    QUrl page = m_configuration.endpoint("oauth-authorize.php");
    page.setQuery(OAuth::encoded(parameters), QUrl::StrictMode);
    return page;
}

/// The checks run in a fixed order, and the first that fails decides.
SiteOAuthGrant SiteSignInAttempt::callback(const QUrl &url, const QDateTime &now) const
{
    // The end is exclusive: a callback at exactly `m_expiresAt` is too late.
    if (now >= m_expiresAt || !sameEndpoint(url, m_redirectURI))
        refuse();
    if (!url.userInfo().isEmpty() || url.authority().contains('@') || url.hasFragment() || !url.hasQuery())
        refuse();
    const std::optional<OAuth::ReceivedParameters> received = OAuth::parameters(url);
    // One null value refuses the whole callback, even under a name not used below. From here on,
    // an empty optional from `parameter` means that the name is absent.
    if (!received || std::ranges::any_of(*received, [](const auto &value) { return !value; }))
        refuse();

    const auto parameter = [&](const QString &name) { return received->value(name); };
    // The state ties the callback to this attempt and "iss" to its site. Both come before "error",
    // so a callback with another state cannot pass for the teacher's refusal.
    if (parameter("state") != m_state || parameter("iss") != m_configuration.issuer.toString(QUrl::FullyEncoded))
        refuse();
    if (const std::optional<QString> error = parameter("error")) {
        // Only "access_denied" without a code is `Denied`; with a code beside it, or for any other
        // error, the callback is invalid.
        if (*error == "access_denied" && !received->contains("code"))
            throw SiteAuthError(SiteAuthError::Denied);
        refuse();
    }
    const std::optional<QString> code = parameter("code");
    if (!code || !isCode(*code))
        refuse();
    return {*code, m_verifier, m_redirectURI};
}
