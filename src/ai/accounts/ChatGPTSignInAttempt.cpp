/*
 * Builds the browser address that starts an OAuth sign-in with PKCE, and checks the redirect that
 * ends it. Both halves read the same attempt: its state, redirect address and client identifier go
 * into the request and are then compared with the answer, so the attempt that made the address
 * must be kept until the redirect arrives. The verifier stays out of the address, which carries
 * its challenge instead.
 */
#include "ai/accounts/ChatGPTSignInAttempt.h"

#include "ai/clients/AIAddresses.h"
#include "model/ScenarioError.h"

namespace {

/// Stands for a client that the service has yet to register; the redirect then carries the real identifier.
constexpr auto placeholderClientID = "dynamic_agent_client";
constexpr qsizetype longestClientID = 512;

bool isRegistered(const QString &clientID)
{
    return !clientID.isEmpty() && clientID != placeholderClientID && clientID.size() <= longestClientID;
}

}

QUrl ChatGPTSignInAttempt::authorizationURL(QUrl endpoint, const std::optional<QString> &idTokenHint,
                                            Consent consent) const
{
    OAuth::Parameters parameters{
        {"client_id", clientID.value_or(placeholderClientID)},
        {"ext_agent_host_id", hostID},
        {"redirect_uri", redirectURI.toString()},
        {"response_type", "code"},
        {"scope", "openid profile email offline_access resource.invoke chatgpt.tokens.use.direct"},
        {"resource", AIAddresses::openAIBase},
        {"state", state},
        {"nonce", nonce},
        {"code_challenge", OAuth::challenge(verifier)},
        {"code_challenge_method", "S256"},
    };
    // The two hints exclude each other: without a client identifier, a given ID token hint is
    // dropped.
    if (!clientID)
        parameters.emplaceBack("agent_name_hint", "Trevalune");
    else if (idTokenHint)
        parameters.emplaceBack("id_token_hint", *idTokenHint);
    if (consent == Consent::AskAgain)
        parameters.emplaceBack("prompt", "consent");
    // One order for the query, whichever optional parameters were added above.
    std::ranges::sort(parameters);

    // Strict mode takes the text as already percent-encoded and repairs nothing, so a malformed
    // query makes the address invalid and is caught below.
    endpoint.setQuery(OAuth::encoded(parameters), QUrl::StrictMode);
    if (!endpoint.isValid())
        throw ScenarioError::invalid("Adresse de connexion invalide.");
    return endpoint;
}

ChatGPTSignInAttempt::Grant ChatGPTSignInAttempt::callback(const QUrl &url, const QDateTime &now) const
{
    // A redirect that arrives exactly at `expiresAt` is already too late.
    if (now >= expiresAt || !OAuth::returnsTo(url, redirectURI))
        throw ScenarioError::invalid("Le retour de connexion est invalide ou a expiré. Recommencez.");
    const std::optional<OAuth::ReceivedParameters> received = OAuth::parameters(url);
    // Checked before the error, so that a refusal meant for another attempt is not reported as
    // this one's. A missing state differs too.
    if (!received || received->value("state") != state)
        throw ScenarioError::invalid("Le retour ne correspond pas à cette connexion. Recommencez.");
    if (received->contains("error"))
        throw ScenarioError::invalid("La connexion ChatGPT a été refusée ou annulée.");

    // A redirect without an identifier falls back on the one that was sent. With neither, it is
    // empty and refused below.
    const Grant grant{received->value("code").value_or(""),
                      received->value("client_id").value_or(clientID.value_or(""))};
    // A known client must come back unchanged: "abc" answered by "xyz" is refused, while a first
    // sign-in accepts "xyz".
    if (grant.code.isEmpty() || !isRegistered(grant.clientID) || (clientID && grant.clientID != *clientID))
        throw ScenarioError::invalid("ChatGPT n’a pas confirmé l’inscription de cette application.");
    return grant;
}
