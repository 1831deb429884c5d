/*
 * Checks the rules of the ChatGPT sign-in protocol as plain functions, with no server and no event
 * loop: ID tokens, the discovery document, token answers, the authorization address and its
 * redirect, and the stored vault. Most tests start from one sound value, change a single member
 * with changed(), and compare the message that errorOf() catches, where an empty string means
 * acceptance. Time is a fixed second, so each limit can be tested on both sides.
 */
#include "ai/accounts/ChatGPTOAuthClient.h"
#include "ai/accounts/ChatGPTVault.h"
#include "platform/Base64URL.h"
#include "support/ChatGPTStandIn.h"
#include "support/Testing.h"

namespace {

constexpr auto unverified = "L’identité ChatGPT n’a pas pu être vérifiée. Recommencez la connexion.";
// Second 1000, so that the times in the claims below can be read as offsets from it.
const QDateTime now = QDateTime::fromSecsSinceEpoch(1000);

/// Null removes a member.
JSONObject changed(JSONObject object, const char *changes)
{
    // The cast gives both branches the type void, which the conditional operator requires here.
    for (const auto &[key, value] : json(changes).toObject())
        value.isNull() ? void(object.remove(key)) : object.set(key, value);
    return object;
}

JSONObject claims(const char *changes = "{}")
{
    // Sound as it stands: the expiry, 1001, lies one second after now.
    return changed(json(R"({"iss": "i", "sub": "s", "aud": "c", "exp": 1001, "nonce": "n"})").toObject(), changes);
}

QString refusalOf(const QString &token, const JSONArray &keys = {ChatGPTStandIn::signer().publicKey()})
{
    // Expects issuer "i", client "c" and nonce "n", the same values that claims() puts in.
    return errorOf([&] {
        return ChatGPTIdentity::verify(token, JSON::compact(JSONObject{{"keys", keys}}), {"i", "c", "n", now});
    });
}

ChatGPTSignInAttempt attempt(const std::optional<QString> &clientID)
{
    // Valid for one second after now, which lets a test reach the end of its life with addSecs(1).
    return {"s", "n", "v", QUrl("http://127.0.0.1:99/auth/callback"), "urn:uuid:1", clientID, now.addSecs(1)};
}

}

TEST(ChatGPTIdentity, ChecksEveryClaim)
{
    const TokenSigner &signer = ChatGPTStandIn::signer();
    // The outer limits that still pass: issued 60 seconds ahead, or valid from 30 seconds ahead.
    // With "c" as the sole audience a foreign azp is tolerated, and an email that isn't text
    // doesn't spoil the identity. With two audiences, azp must name the client.
    for (const char *sound : {"{}", R"({"iat": 1060, "nbf": 1030})", R"({"aud": ["c"], "azp": "x", "email": 3})",
                              R"({"aud": ["x", "c"], "azp": "c"})"})
        EXPECT_EQ(refusalOf(signer.sign(claims(sound))), "") << sound;
    // Each case steps just over a limit or breaks a type: an expiry equal to now, 61 seconds ahead
    // instead of 60, 31 instead of 30, a number given as text, several audiences without azp, or
    // an audience that isn't text.
    for (const char *wrong :
         {R"({"iss": "i/"})", R"({"sub": ""})", R"({"exp": 1000})", R"({"exp": "2000"})", R"({"exp": null})",
          R"({"iat": 1061})", R"({"nbf": 1031})", R"({"aud": "x"})", R"({"aud": ["x", "c"]})",
          R"({"aud": ["c", 1], "azp": "c"})", R"({"nonce": "other"})", R"({"nonce": null})"})
        EXPECT_EQ(refusalOf(signer.sign(claims(wrong))), unverified) << wrong;
}

TEST(ChatGPTIdentity, RefusesForgedSignatures)
{
    const TokenSigner &signer = ChatGPTStandIn::signer();
    const QString genuine = signer.sign(claims());
    const auto withHeader = [&](const char *changes) {
        return signer.sign(claims(), changed(TokenSigner::usualHeader(), changes));
    };
    const QString otherClaims = Base64URL::encode(JSON::compact(claims(R"({"sub": "thief"})")));
    // In turn: a signature by another key, other claims under the genuine header and signature, an
    // empty signature, a fourth part, a wrong algorithm twice, an unknown key ID, and a signed
    // payload that is an array instead of an object.
    const QStringList forgeries{TokenSigner().sign(claims()),
                                genuine.section('.', 0, 0) + '.' + otherClaims + '.' + genuine.section('.', 2),
                                genuine.section('.', 0, 1) + '.',
                                genuine + ".more",
                                withHeader(R"({"alg": "none"})"),
                                withHeader(R"({"alg": "HS256"})"),
                                withHeader(R"({"kid": "unknown"})"),
                                signer.sign(JSONArray{claims()})};
    for (const QString &forgery : forgeries)
        EXPECT_EQ(refusalOf(forgery), unverified) << qPrintable(forgery);
    // "!" is not in the Base64URL alphabet, so the token fails while it is being decoded, before
    // any check of the identity, and the message differs.
    EXPECT_EQ(refusalOf(genuine + '!'), "La connexion a renvoyé un jeton invalide.");
}

TEST(ChatGPTIdentity, RefusesUnfitKeys)
{
    const TokenSigner &signer = ChatGPTStandIn::signer();
    for (const char *unfit : {R"({"kty": "EC"})", R"({"use": "enc"})", R"({"alg": "RS512"})", R"({"e": ""})"}) {
        // Both keys carry the same ID, and the sound one comes second. The token is refused all
        // the same: an unfit key is not made good by another that would fit.
        EXPECT_EQ(refusalOf(signer.sign(claims()), {changed(signer.publicKey(), unfit), signer.publicKey()}),
                  unverified)
            << unfit;
    }
    const TokenSigner weak(1024);
    // The signature is genuine and its key is the one listed, so the refusal rests on the key
    // alone.
    EXPECT_EQ(refusalOf(weak.sign(claims()), {weak.publicKey()}), unverified);
}

TEST(ChatGPTDiscovery, KeepsEveryEndpointOnTheIssuersHost)
{
    const auto refusal = [](const QString &key, const QString &value) {
        // A document that would be accepted, before the one member under test is replaced.
        JSONObject document{{"issuer", ChatGPTDiscovery::issuer}};
        for (const char *name : {"authorization_endpoint", "token_endpoint", "jwks_uri", "revocation_endpoint"})
            document.set(name, "https://auth.openai.com/x");
        document.set(key, value);
        return errorOf([&] { return ChatGPTDiscovery::decode(JSON::compact(document)); });
    };
    const QString unknown = "La configuration de connexion ChatGPT n’est pas reconnue.";
    // 443 is the default port of HTTPS, so this is the same host and port.
    EXPECT_EQ(refusal("token_endpoint", "https://auth.openai.com:443/x"), "");
    EXPECT_EQ(refusal("issuer", "https://auth.openai.com/"), unknown);
    // Begins with the right host name, so comparing only the start of the address would let it
    // through.
    EXPECT_EQ(refusal("jwks_uri", "https://auth.openai.com.evil.example/x"), unknown);
    // One fault each: the scheme, the port, a user name, an empty query and a fragment.
    for (const char *address :
         {"http://auth.openai.com/x", "https://auth.openai.com:8443/x", "https://u@auth.openai.com/x",
          "https://auth.openai.com/x?", "https://auth.openai.com/#x"})
        EXPECT_EQ(refusal("token_endpoint", address), unknown) << address;
}

TEST(ChatGPTTokens, NeedALivingBearerToken)
{
    // Accepted despite its oddities: the token type in capitals, a lifetime far beyond any
    // integer, and extra spaces in the scope, which must not produce empty entries.
    const JSONObject answer{{"access_token", "a"}, {"token_type", "BEARER"}, {"expires_in", 1e300}, {"scope", " x  y"}};
    EXPECT_EQ(ChatGPTTokens::decode(JSON::compact(answer)).scopes, QStringList({"x", "y"}));
    for (const char *wrong : {R"({"access_token": ""})", R"({"token_type": "mac"})", R"({"expires_in": 0})"}) {
        EXPECT_EQ(errorOf([&] { return ChatGPTTokens::decode(JSON::compact(changed(answer, wrong))); }),
                  "ChatGPT a renvoyé une connexion incomplète.");
    }
}

TEST(ChatGPTSignInAttempt, AsksForARegistrationOnlyWhenItHasNone)
{
    using enum ChatGPTSignInAttempt::Consent;
    const QUrl endpoint("https://auth.openai.com/authorize");
    // The parameters come in alphabetical order, so the expected query is assembled from pieces,
    // with the optional parameters falling between them.
    const QString shared =
        "&code_challenge=" + OAuth::challenge("v") + "&code_challenge_method=S256&ext_agent_host_id=urn:uuid:1";
    const QString rest = "&redirect_uri=http://127.0.0.1:99/auth/callback&resource=https://api.openai.com/v1"
                         "&response_type=code&scope=openid%20profile%20email%20offline_access%20resource.invoke"
                         "%20chatgpt.tokens.use.direct&state=s";
    // Without a client ID the request uses the general one and gives the application's name. The
    // ID token hint is left out although one was passed.
    EXPECT_EQ(attempt({}).authorizationURL(endpoint, "hint", AsNeeded).query(QUrl::FullyEncoded),
              "agent_name_hint=Trevalune&client_id=dynamic_agent_client" + shared + "&nonce=n" + rest);
    // With a client ID the hint is sent, and AskAgain adds prompt=consent.
    EXPECT_EQ(attempt("c").authorizationURL(endpoint, "hint", AskAgain).query(QUrl::FullyEncoded),
              "client_id=c" + shared + "&id_token_hint=hint&nonce=n&prompt=consent" + rest);
}

TEST(ChatGPTSignInAttempt, AcceptsOnlyItsOwnRedirect)
{
    const QString invalid = "Le retour de connexion est invalide ou a expiré. Recommencez.";
    const QString foreign = "Le retour ne correspond pas à cette connexion. Recommencez.";
    const QString unregistered = "ChatGPT n’a pas confirmé l’inscription de cette application.";
    const QString here = "http://127.0.0.1:99/auth/callback";
    // The address is judged first, then the state, then the error, and the code and client ID
    // last. So "state=x&error=denied" is reported as foreign, not as a refusal. A client ID may
    // have 512 characters but not 513, a repeated state is refused, and even an empty fragment
    // makes the address invalid.
    const std::pair<QString, QString> cases[] = {
        {here + "?state=s&code=1&client_id=" + QString(512, 'c'), ""},
        {here + "?state=s&code=1&client_id=" + QString(513, 'c'), unregistered},
        {here + "?state=s&code=1&client_id=dynamic_agent_client", unregistered},
        {here + "?state=s&code=1", unregistered},
        {here + "?state=s&code=&client_id=c", unregistered},
        {here + "?state=s&error", "La connexion ChatGPT a été refusée ou annulée."},
        {here + "?state=x&error=denied", foreign},
        {here + "?state=s&state=s&code=1&client_id=c", foreign},
        {here + "?state=s&code=1&client_id=c#", invalid},
        {"http://127.0.0.1:98/auth/callback?state=s&code=1&client_id=c", invalid},
    };
    for (const auto &[url, message] : cases)
        EXPECT_EQ(errorOf([&] { return attempt({}).callback(url, now); }), message) << qPrintable(url);

    // A registered client may be left out of the redirect, but if it is named it must be the same
    // one.
    EXPECT_EQ(attempt("c").callback(here + "?state=s&code=1", now).clientID, "c");
    EXPECT_EQ(errorOf([&] { return attempt("c").callback(here + "?state=s&code=1&client_id=d", now); }), unregistered);
    // The attempt expires at now + 1, and that instant is already too late.
    EXPECT_EQ(errorOf([&] { return attempt("c").callback(here + "?state=s&code=1", now.addSecs(1)); }), invalid);
}

TEST(ChatGPTVault, KeepsItsStoredForm)
{
    // The members are in alphabetical order, as encode() writes them, so the text can be compared
    // whole.
    const QString text =
        R"({"registrations":[{"accessToken":"a","clientID":"c","expiresAt":86400.5,"scopes":["resource.invoke"],"subject":"s"}],"selectedClientID":"c"})";
    ChatGPTVault vault = ChatGPTVault::decode(text);
    // Dates are stored as seconds since the start of 2001 in UTC: 86400.5 is one day and half a
    // second later.
    EXPECT_EQ(vault.selected()->expiresAt, QDateTime(QDate(2001, 1, 2), QTime(0, 0, 0, 500), Qt::UTC));
    EXPECT_EQ(vault.selected()->info(), (ChatGPTAccountInfo{"c", {}, true, false}));
    EXPECT_EQ(vault.encode(), text);
    // The cleared members must survive a round trip as absent ones.
    vault.clearTokens("c");
    EXPECT_EQ(ChatGPTVault::decode(vault.encode()), vault);

    // Missing members, a date as text, and an access token that is a number.
    for (const QString &broken :
         {QString("{}"), QString(text).replace("86400.5", R"("2001-01-02")"), QString(text).replace(R"("a")", "1")})
        EXPECT_NE(errorOf([&] { return ChatGPTVault::decode(broken); }), "") << qPrintable(broken);
}
