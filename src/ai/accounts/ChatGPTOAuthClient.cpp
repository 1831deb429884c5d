/*
 * Speaks to the OAuth endpoints of the sign-in service: it redeems a code, refreshes tokens and
 * revokes them. Requests go through `data`, and form posts reach it by way of `post`. An ID token
 * in an answer is verified against the service's key set before any token enters a credential.
 * Nothing is stored here; the caller gets a credential and has to save it.
 */
#include "ai/accounts/ChatGPTOAuthClient.h"

#include "ai/clients/AIAddresses.h"
#include "ai/clients/ChatGPTService.h"
#include "model/ScenarioError.h"
#include "platform/WhileAlive.h"

ChatGPTOAuthClient::ChatGPTOAuthClient(SessionConfiguration session, Clock clock)
    : m_session(std::move(session))
    , m_clock(std::move(clock))
{
}

QCoro::Task<ChatGPTDiscovery> ChatGPTOAuthClient::discovery(std::stop_token stop)
{
    const HTTPRequest request(ChatGPTDiscovery::documentURL());
    const QByteArray document = co_await data(request, stop);
    co_return ChatGPTDiscovery::decode(document);
}

QCoro::Task<ChatGPTCredential> ChatGPTOAuthClient::redeem(ChatGPTSignInAttempt attempt,
                                                          ChatGPTSignInAttempt::Grant grant, ChatGPTDiscovery endpoints,
                                                          std::stop_token stop)
{
    // `verifier` and `redirect_uri` come from the attempt that opened the browser, because the
    // service ties the code to both.
    const OAuth::Parameters form{{"client_id", grant.clientID},
                                 {"code", grant.code},
                                 {"code_verifier", attempt.verifier},
                                 {"grant_type", "authorization_code"},
                                 {"redirect_uri", attempt.redirectURI.toString()},
                                 {"resource", AIAddresses::openAIBase}};
    const QByteArray answer = co_await post(endpoints.tokenEndpoint, form, stop);
    const ChatGPTTokens tokens = ChatGPTTokens::decode(answer);
    // A first sign-in needs the ID token, since the subject that names the account comes from it.
    if (!tokens.idToken)
        throw ScenarioError::invalid("ChatGPT n’a pas renvoyé d’identité vérifiable.");

    // The nonce of this attempt must come back in the token, so one issued for another sign-in is
    // refused.
    const ChatGPTIdentity who =
        co_await identity(*tokens.idToken, endpoints.jwksURI, grant.clientID, attempt.nonce, stop);
    ChatGPTCredential credential{.clientID = grant.clientID, .subject = who.subject, .email = who.email};
    take(tokens, credential);
    co_return credential;
}

QCoro::Task<ChatGPTCredential> ChatGPTOAuthClient::refresh(ChatGPTCredential credential)
{
    // A refresh cannot be cancelled: once the service has rotated the refresh token, dropping the
    // answer would lose the only valid one.
    const std::stop_token never;
    const ChatGPTDiscovery endpoints = co_await discovery(never);
    const OAuth::Parameters form{{"client_id", credential.clientID},
                                 {"grant_type", "refresh_token"},
                                 {"refresh_token", credential.refreshToken.value_or("")},
                                 {"resource", AIAddresses::openAIBase}};
    const QByteArray answer = co_await post(endpoints.tokenEndpoint, form, never);
    const ChatGPTTokens tokens = ChatGPTTokens::decode(answer);
    // The answer to a refresh may come without an ID token; the subject already known then stands.
    if (tokens.idToken) {
        const ChatGPTIdentity who =
            co_await identity(*tokens.idToken, endpoints.jwksURI, credential.clientID, std::nullopt, never);
        // Tokens of another subject must not replace those of this registration.
        if (who.subject != credential.subject)
            throw ScenarioError::invalid("L’identité du compte ChatGPT a changé. Reconnectez-vous.");
    }
    // The parameter is this coroutine's own copy, so a failure above leaves the caller's
    // credential as it was.
    take(tokens, credential);
    co_return credential;
}

QCoro::Task<> ChatGPTOAuthClient::revoke(QString clientID, QString refreshToken, std::stop_token stop)
{
    // The endpoints are read anew for each revocation, and `decode` has checked their host before
    // the refresh token is sent there.
    const ChatGPTDiscovery endpoints = co_await discovery(stop);
    const OAuth::Parameters form{
        {"client_id", clientID}, {"token", refreshToken}, {"token_type_hint", "refresh_token"}};
    co_await post(endpoints.revocationEndpoint, form, stop);
}

QCoro::Task<QByteArray> ChatGPTOAuthClient::data(const HTTPRequest &request, const std::stop_token &stop)
{
    return whileAlive(this, ChatGPTService::data(request, m_session, stop));
}

QCoro::Task<QByteArray> ChatGPTOAuthClient::post(const QUrl &endpoint, const OAuth::Parameters &form,
                                                 const std::stop_token &stop)
{
    return data(HTTPRequest::post(endpoint, "application/x-www-form-urlencoded", OAuth::encoded(form)), stop);
}

QCoro::Task<ChatGPTIdentity> ChatGPTOAuthClient::identity(QString idToken, QUrl jwksURI, QString clientID,
                                                          std::optional<QString> nonce, std::stop_token stop)
{
    const HTTPRequest request(jwksURI);
    const QByteArray jwks = co_await data(request, stop);
    // The clock is read after the key set has arrived, so the claims are judged at the moment of
    // the check.
    const ChatGPTIdentity::Expected expected{ChatGPTDiscovery::issuer, clientID, nonce, m_clock()};
    co_return ChatGPTIdentity::verify(idToken, jwks, expected);
}

/// A token that the answer lacks stays as it was.
void ChatGPTOAuthClient::take(const ChatGPTTokens &tokens, ChatGPTCredential &credential) const
{
    // The access token, the scopes and the expiry are replaced at each call; only the other two
    // tokens can be kept from before.
    credential.accessToken = tokens.accessToken;
    if (tokens.refreshToken)
        credential.refreshToken = tokens.refreshToken;
    if (tokens.idToken)
        credential.idToken = tokens.idToken;
    credential.scopes = tokens.scopes;
    // The answer gives a lifetime, not a date. One of 3600 seconds taken at 12:00 expires at
    // 13:00, and `bearerToken` refreshes it from 12:59 on.
    credential.expiresAt = m_clock().addDuration(tokens.lifetime);
}
