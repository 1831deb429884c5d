/*
 * Plays an OpenID Connect sign-in service, from discovery and keys to authorization codes, refresh
 * tokens and revocation. The opener records each page it is given and may answer it with a
 * redirect that carries the code. The token endpoint then checks that code against the page opened
 * last, so a sign-in must finish before another page opens. Every granted answer passes through
 * `heldAnswers`, which is sent at once or waits for `release`.
 */
#include "support/ChatGPTStandIn.h"

#include "core/JSON.h"
#include "platform/BoundedResponse.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace {

const QString issuer = "https://auth.openai.com";
constexpr auto resource = "https://api.openai.com/v1";
// Space, plus, ampersand, equals sign and a non-ASCII letter: the code survives the trip only when
// both the redirect and the form are encoded and decoded properly.
constexpr auto code = "a code+&=é";

QString field(const QUrlQuery &form, const QString &name)
{
    return form.queryItemValue(name, QUrl::FullyDecoded);
}

QUrlQuery formOf(const LoopbackServer::Request &request)
{
    // Another content type gives an empty form, which the token endpoint refuses with
    // `invalid_grant`.
    if (request.headers["content-type"] != "application/x-www-form-urlencoded")
        return {};
    // Forms may write a space as a plus, which QUrlQuery leaves alone. A real plus arrives as %2B
    // and is decoded only later, in `field`, so it isn't touched here.
    return QUrlQuery(QString(request.body).replace('+', ' '));
}

}

ChatGPTStandIn::ChatGPTStandIn(LoopbackServer &server)
    : issueIDToken([](const JSONObject &claims) { return signer().sign(claims); })
{
    server.answerJSON("/.well-known/openid-configuration", 200,
                      JSONObject{{"issuer", issuer},
                                 {"authorization_endpoint", issuer + "/authorize"},
                                 {"token_endpoint", issuer + "/token"},
                                 {"jwks_uri", issuer + "/keys"},
                                 {"revocation_endpoint", issuer + "/revoke"}});
    server.answerJSON("/keys", 200, JSONObject{{"keys", JSONArray{signer().publicKey()}}});
    server.handle("/token", [this](const auto &request, const auto &reply) { serveTokens(formOf(request), reply); });
    server.handle("/revoke", [this](const auto &request, const auto &reply) {
        revokedTokens.append(field(formOf(request), "token"));
        reply.send(200, "");
    });
    server.answerJSON("/v1/models", 200,
                      JSON::parse(R"({"models": [{"slug": "gpt-a", "display_name": "GPT A", "visibility": "list"},
                                                    {"slug": "gpt-b", "display_name": "GPT B", "visibility": "list"}]})"));
}

const TokenSigner &ChatGPTStandIn::signer()
{
    // One key for the whole process, so the key published at /keys matches every signature.
    static const TokenSigner key;
    return key;
}

Browser::Opener ChatGPTStandIn::browser()
{
    return [this](const QUrl &page) {
        openedPages.append(page);
        if (!teacherAnswers || page.path() != "/authorize")
            return true;
        // This placeholder ID is exchanged for a new one, client-000001 the first time, which the
        // redirect reports and the code exchange must then use. Any other ID is kept.
        const bool isNew = asked("client_id") == "dynamic_agent_client";
        m_clientID = isNew ? "client-00000" + QString::number(++m_clientCount) : asked("client_id");
        const QUrl redirect(asked("redirect_uri") + "?code=" + QUrl::toPercentEncoding(code)
                            + "&state=" + asked("state") + "&client_id=" + m_clientID);
        (void)BoundedResponse::data(HTTPRequest(redirect), {}, BoundedResponse::commonLimit);
        return true;
    };
}

QString ChatGPTStandIn::asked(const QString &name) const
{
    return field(QUrlQuery(openedPages.last()), name);
}

void ChatGPTStandIn::release()
{
    holdsTokenAnswers = false;
    // The list is emptied before anything is sent, so an answer added meanwhile can't disturb the
    // loop.
    for (const auto &send : std::exchange(heldAnswers, {}))
        send();
}

void ChatGPTStandIn::serveTokens(const QUrlQuery &form, const LoopbackServer::Reply &reply)
{
    const bool isRefresh = field(form, "grant_type") == "refresh_token";
    refreshCount += isRefresh;
    // Removing the token is also the check: a second use finds nothing and gets
    // `refresh_token_reused`.
    const bool isGranted = isRefresh ? validRefreshTokens.removeOne(field(form, "refresh_token")) : acceptsCode(form);
    if (!isGranted || field(form, "resource") != resource)
        return reply.sendJSON(400, JSONObject{{"error", isRefresh ? "refresh_token_reused" : "invalid_grant"}});
    // The tokens are issued now even if the answer is held, so the old refresh token is already
    // spent and the new one valid before the client hears of it.
    heldAnswers.append([reply, tokens = issueTokens(form)] { reply.sendJSON(200, tokens); });
    if (!holdsTokenAnswers)
        release();
}

bool ChatGPTStandIn::acceptsCode(const QUrlQuery &form) const
{
    // PKCE's S256 method: the hash of the verifier, in unpadded base64url, must equal the
    // challenge that the page carried.
    const QByteArray challenge =
        QCryptographicHash::hash(field(form, "code_verifier").toUtf8(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return !refusesCodes && field(form, "grant_type") == "authorization_code" && field(form, "code") == code
           && field(form, "client_id") == m_clientID && field(form, "redirect_uri") == asked("redirect_uri")
           && challenge == asked("code_challenge");
}

JSONObject ChatGPTStandIn::issueTokens(const QUrlQuery &form)
{
    constexpr int hour = 3600;
    JSONObject claims{{"iss", issuer},
                      {"sub", subject},
                      {"email", subject + "@college.example"},
                      {"aud", field(form, "client_id")},
                      {"exp", double(QDateTime::currentSecsSinceEpoch() + 1000 * hour)}};
    // Only a code exchange follows from a page with a nonce; a refresh has none to repeat.
    if (form.hasQueryItem("code"))
        claims.set("nonce", asked("nonce"));
    const QString number = QString::number(++m_tokenCount);
    validRefreshTokens.append("refresh-" + number);
    return {{"access_token", "access-" + number},
            {"refresh_token", "refresh-" + number},
            {"id_token", issueIDToken(claims)},
            {"token_type", "Bearer"},
            {"expires_in", hour},
            {"scope", scope}};
}
