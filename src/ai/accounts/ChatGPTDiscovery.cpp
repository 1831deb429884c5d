/*
 * Builds the address of the sign-in service's OpenID configuration and decodes the answer,
 * refusing it whole if one endpoint lies elsewhere.
 */
#include "ai/accounts/ChatGPTDiscovery.h"

#include "core/JSON.h"
#include "core/JSONFields.h"
#include "model/ScenarioError.h"
#include "platform/HTTP.h"

namespace {

constexpr int httpsPort = 443;

bool belongsToIssuer(const QUrl &url)
{
    // A URL without a port counts as 443, so it passes, as does `:443`, while `:8443` fails.
    return isBareAddress(url) && url.scheme() == "https" && url.host() == QUrl(ChatGPTDiscovery::issuer).host()
           && url.port(httpsPort) == httpsPort;
}

}

QUrl ChatGPTDiscovery::documentURL()
{
    return QUrl(QString(issuer) + "/.well-known/openid-configuration");
}

ChatGPTDiscovery ChatGPTDiscovery::decode(const QByteArray &document)
{
    const JSONFields fields(JSON::parse(document));
    const QList<QUrl> endpoints{fields.text("authorization_endpoint"), fields.text("token_endpoint"),
                                fields.text("jwks_uri"), fields.text("revocation_endpoint")};
    if (fields.text("issuer") != issuer || !std::ranges::all_of(endpoints, belongsToIssuer))
        throw ScenarioError::invalid("La configuration de connexion ChatGPT n’est pas reconnue.");
    // The order of the list above must match the fields of the struct.
    return {endpoints[0], endpoints[1], endpoints[2], endpoints[3]};
}
