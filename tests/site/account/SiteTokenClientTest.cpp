/*
 * Follows tokens from the wire to storage. The client posts forms and sorts refusals into errors,
 * a decoded answer is checked against the site's configuration and turned into tokens with
 * absolute expiry dates, and these are stored in a session that the vault keeps as a single
 * keyring item. The cached identity is kept apart from this, in the preferences. Tests of the
 * client use a local HTTPS server whose answers are set path by path, while the others work on
 * values, a keyring in memory or a scratch settings file.
 */
#include "core/Preferences.h"
#include "platform/TransportError.h"
#include "site/account/SiteAuthError.h"
#include "site/account/SiteCachedIdentity.h"
#include "site/account/SiteCredentialVault.h"
#include "site/account/SiteOAuthClient.h"
#include "site/account/StoredSiteSession.h"
#include "site/sync/SiteSyncError.h"
#include "support/Awaiting.h"
#include "support/LoopbackServer.h"
#include "support/MemorySecretStore.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

namespace {

const QDateTime now(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
// Both tokens have 43 characters after the prefix, so a swapped pair can be told apart by prefix
// alone.
const QString accessToken = "acc_" + QString(43, 'a');
const QString refreshToken = "ref_" + QString(43, 'r');

// A complete answer that passes the check, from which the tests change one member at a time.
JSONObject tokenAnswer()
{
    return {{"access_token", accessToken}, {"refresh_token", refreshToken}, {"token_type", "bearer"},
            {"expires_in", 900},           {"refresh_expires_in", 86400},   {"scope", "designs:read designs:write"}};
}

/// What the token check makes of the usual answer with one member changed: its access expiry, or its message.
QString checkOf(const QString &key, const JSONValue &value, const SiteOAuthConfiguration &site)
{
    // Replaces the member if it exists. Decoding and the later check both throw inside the same
    // try, so a wrong type and a wrong value are reported alike.
    JSONObject answer = tokenAnswer();
    answer.set(key, value);
    try {
        const SiteOAuthTokens tokens = SiteOAuthTokenResponse::decode(JSON::compact(answer)).tokens(now, site);
        // Gives the lifetime in seconds from the fixed `now`, such as "900" for the unchanged
        // answer.
        return QString::number(now.secsTo(tokens.accessExpiresAt));
    } catch (const UserError &error) {
        return error.message();
    }
}

class SiteTokenClientTest : public testing::Test
{
protected:
    SiteTokenClientTest() { server.beTrusted(); }

    [[nodiscard]] SiteOAuthConfiguration site() const { return {server.url(""), "acc_", "ref_"}; }
    [[nodiscard]] SiteOAuthClient client() const { return SiteOAuthClient(site()); }

    /// What the token endpoint's answer gives: "ok", or the message of the error.
    QString outcomeOf(int status, const QByteArray &body, const QByteArray &type = "application/json")
    {
        // Sets the answer anew for each call, so one test can run through many cases on the same
        // path.
        server.answer("/oauth-token.php", status, body,
                      "Content-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n");
        const QString failure = failureOf(client().refresh(refreshToken));
        return failure.isEmpty() ? "ok" : failure;
    }

    LoopbackServer server;
};

const QString reconnect = SiteAuthError::text(SiteAuthError::Reconnect);
const QString unexpected = SiteAuthError::text(SiteAuthError::InvalidResponse);
const QString unavailable = SiteAuthError::text(SiteAuthError::Unavailable);

}

TEST_F(SiteTokenClientTest, SendsEachFormInOrderOfItsFields)
{
    server.answerJSON("/oauth-token.php", 200, tokenAnswer());
    server.answerJSON("/oauth-revoke.php", 200, JSONObject{{"success", true}});
    // The verifier holds a plus and a slash to show the escaping: a form reader takes a bare plus
    // for a space, so it has to travel as %2B.
    const SiteOAuthGrant grant{QString(43, 'c'), "ver+if/ier", QUrl("http://127.0.0.1:4321/auth/callback")};
    const SiteOAuthTokenResponse answer = resultOf(client().exchange(grant));
    EXPECT_EQ(answer.accessToken, accessToken);
    (void)resultOf(client().refresh("a+b c"));
    resultOf(client().revoke(refreshToken));

    const QList<LoopbackServer::Request> &sent = server.requests();
    ASSERT_EQ(sent.size(), 3);
    // The fields stand in alphabetical order in all three forms, and the comparison is by bytes,
    // so changing the order or escaping a space as a plus fails here.
    EXPECT_EQ(sent[0].body, "client_id=trevalune-mac&code=" + QByteArray(43, 'c')
                                + "&code_verifier=ver%2Bif%2Fier&grant_type=authorization_code"
                                  "&redirect_uri=http%3A%2F%2F127.0.0.1%3A4321%2Fauth%2Fcallback");
    EXPECT_EQ(sent[1].body, "client_id=trevalune-mac&grant_type=refresh_token&refresh_token=a%2Bb%20c");
    EXPECT_EQ(sent[2].body, "client_id=trevalune-mac&token=" + refreshToken.toUtf8());
    EXPECT_EQ(server.requestedPaths(), QStringList({"/oauth-token.php", "/oauth-token.php", "/oauth-revoke.php"}));
    // Holds for all three requests, the revocation included. No cookie goes with them, so the form
    // is all that identifies the client.
    for (const LoopbackServer::Request &request : sent) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.headers["content-type"], "application/x-www-form-urlencoded");
        EXPECT_EQ(request.headers["accept"], "application/json");
        EXPECT_FALSE(request.headers.contains("cookie"));
    }
}

TEST_F(SiteTokenClientTest, JudgesEveryRefusalByItsCodeThenItsStatus)
{
    const QByteArray tokens = JSON::compact(tokenAnswer());
    EXPECT_EQ(outcomeOf(200, tokens), "ok");
    EXPECT_EQ(outcomeOf(200, tokens, "application/json; charset=utf-8"), "ok");
    EXPECT_EQ(outcomeOf(200, tokens, "text/plain"), unexpected);
    EXPECT_EQ(outcomeOf(400, R"({"error":"invalid_grant"})"), reconnect);
    // The error name outranks the status: 503 alone would mean unavailable, but invalid_token
    // still asks for a new sign-in.
    EXPECT_EQ(outcomeOf(503, R"({"error":"invalid_token"})"), reconnect);
    EXPECT_EQ(outcomeOf(401, R"({"error":"invalid_client"})"), reconnect);
    EXPECT_EQ(outcomeOf(400, R"({"error":"invalid_scope"})"), reconnect);
    EXPECT_EQ(outcomeOf(503, R"({"error":"temporarily_unavailable"})"), unavailable);
    // With no readable error name the status decides, and 500 becomes unavailable.
    EXPECT_EQ(outcomeOf(500, "not json"), unavailable);
    // The content type is judged before the status: the same kind of server failure sent as HTML
    // is an unexpected answer, not an unavailable site.
    EXPECT_EQ(outcomeOf(503, "<html>busy</html>", "text/html"), unexpected);
    EXPECT_EQ(outcomeOf(401, R"({"error":"unauthorized_client"})"), unexpected);
    // Status 200 is not enough; the body must be an object with the full set of members.
    EXPECT_EQ(outcomeOf(200, R"({"access_token":"x"})"), unexpected);
    EXPECT_EQ(outcomeOf(200, "[]"), unexpected);

    // A redirect is an answer like any other, and the client does not go where it points.
    server.answer("/elsewhere", 200, tokens, "Content-Type: application/json\r\n");
    server.answer("/oauth-token.php", 302, "{}",
                  "Location: " + server.url("/elsewhere").toEncoded() + "\r\nContent-Type: application/json\r\n");
    // A complete token answer waits at /elsewhere, so following the redirect would have ended in
    // success.
    EXPECT_EQ(failureOf(client().refresh(refreshToken)), unexpected);
    EXPECT_FALSE(server.requestedPaths().contains("/elsewhere"));

    // One byte over the limit. The message speaks of size rather than of an unexpected answer, so
    // the limit applies before the body is read as JSON.
    server.answer("/oauth-token.php", 200, QByteArray(SiteOAuthClient::answerLimit + 1, ' '),
                  "Content-Type: application/json\r\n");
    EXPECT_EQ(failureOf(client().refresh(refreshToken)), "La réponse du serveur est trop volumineuse.");

    // Only the boolean true confirms a revocation; false, the string "true" and a missing member
    // are all refused.
    for (const QByteArray body : {R"({"success":false})", R"({"success":"true"})", "{}"}) {
        server.answer("/oauth-revoke.php", 200, body, "Content-Type: application/json\r\n");
        EXPECT_EQ(failureOf(client().revoke(refreshToken)), unexpected) << body.constData();
    }
}

TEST(SiteOAuthClient, RefusesACertificateThatNobodyTrusts)
{
    LoopbackServer stranger;
    stranger.answerJSON("/oauth-token.php", 200, tokenAnswer());
    const SiteOAuthClient client({stranger.url(""), "acc_", "ref_"});
    EXPECT_EQ(failureOf(client.refresh(refreshToken)), TransportError(TransportError::Kind::Insecure).message());
    // The connection fails during the certificate check, before the form is sent, so the refresh
    // token never reaches the server.
    EXPECT_TRUE(stranger.requests().isEmpty());
}

TEST(SiteOAuthTokens, KeepsOnlyBearerTokensOfTheSitesShapes)
{
    const SiteOAuthConfiguration site{QUrl("https://site.example"), "acc_", "ref_"};
    const auto check = [&](const QString &key, const JSONValue &value) { return checkOf(key, value, site); };
    EXPECT_EQ(check("token_type", "Bearer"), "900");
    // 900 seconds is the longest access lifetime accepted: 901 is refused below, as are 0 and
    // negative values.
    EXPECT_EQ(check("expires_in", 900), "900");
    // The access token cannot outlast the refresh token: of 900 and 600 seconds, the smaller one
    // sets its expiry.
    EXPECT_EQ(check("refresh_expires_in", 600), "600");
    // 2,592,000 seconds is 30 days, the longest refresh lifetime accepted; one second more is
    // refused below.
    EXPECT_EQ(check("refresh_expires_in", 2'592'000), "900");
    // Scopes are compared as a set: order and doubled spaces do not matter, but a missing, extra
    // or differently capitalised scope is refused.
    EXPECT_EQ(check("scope", "designs:write designs:read"), "900");
    EXPECT_EQ(check("scope", "designs:read  designs:write"), "900");
    // The token cases separate the rules: a token of the other kind has the wrong prefix, 42
    // characters are too few, and 42 plus "+" has the right length but a character outside the
    // allowed set. Numbers must be JSON numbers, so "900" in quotes fails.
    const std::pair<QString, JSONValue> refused[] = {
        {"token_type", "mac"},
        {"expires_in", 0},
        {"expires_in", 901},
        {"expires_in", -5},
        {"expires_in", "900"},
        {"refresh_expires_in", 2'592'001},
        {"scope", "designs:read"},
        {"scope", "designs:read designs:write admin"},
        {"scope", "Designs:read designs:write"},
        {"access_token", refreshToken},
        {"access_token", "acc_" + QString(42, 'a')},
        {"access_token", "acc_" + QString(42, 'a') + "+"},
        {"refresh_token", accessToken},
        {"refresh_token", nullptr},
    };
    for (const auto &[key, value] : refused)
        EXPECT_EQ(check(key, value), unexpected) << key.toStdString() << ' ' << JSON::compact(value).constData();

    const SiteOAuthTokens tokens = SiteOAuthTokenResponse::decode(JSON::compact(tokenAnswer())).tokens(now, site);
    EXPECT_EQ(tokens.refreshExpiresAt, now.addSecs(86400));
    EXPECT_TRUE(tokens.validFormat(site));
    // The same tokens fail under a configuration with another access prefix, so validity depends
    // on the site and not on the tokens alone.
    EXPECT_FALSE(tokens.validFormat({QUrl("https://site.example"), "xxx_", "ref_"}));
}

TEST(SiteOAuthTokens, AreStoredWithDatesCountedFrom2001)
{
    // The refresh expiry falls on half a second, so the round trip below also shows that fractions
    // of a second survive storage.
    const SiteOAuthTokens tokens{accessToken, refreshToken, QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC),
                                 now.addMSecs(1500), SiteOAuthConfiguration::scopes()};
    const JSONValue stored = tokens.encode();
    // From 1 January 2001 to 1 January 2026 there are 25 years with 6 leap days: 9131 days of
    // 86,400 seconds make 788,918,400.
    EXPECT_EQ(stored["accessExpiresAt"], JSONValue(788918400));
    EXPECT_EQ(SiteOAuthTokens::decode(stored), tokens);

    JSONObject reordered = stored.toObject();
    // The order of stored scopes does not affect equality, though leaving the member out makes
    // decoding fail.
    reordered.set("scopes", JSONArray{"designs:write", "designs:read"});
    EXPECT_EQ(SiteOAuthTokens::decode(reordered), tokens);
    EXPECT_NE(errorOf([&] { return SiteOAuthTokens::decode(stored.toObject().without({"scopes"})); }), "");
}

TEST(SiteCredentialVault, KeepsOneItemAndReportsARefusingKeyring)
{
    MemorySecretStore keyring;
    // An item that was never written is an ordinary state and reads as nothing, unlike the
    // refusing keyring below, which is an error.
    EXPECT_EQ(resultOf(SiteCredentialVault::read(keyring)), std::nullopt);
    resultOf(SiteCredentialVault::write(keyring, R"({"a":"é"})"));
    resultOf(SiteCredentialVault::write(keyring, R"({"b":"ü"})"));
    // The second write replaced the first under the same service and key. The non-ASCII letters
    // show that the bytes come back unchanged.
    EXPECT_EQ(keyring.secrets.value("trevalune.mac.site").keys(), QStringList({"trevalune.oauth.session"}));
    EXPECT_EQ(resultOf(SiteCredentialVault::read(keyring)), QByteArray(R"({"b":"ü"})"));

    keyring.refusesReads = keyring.refusesWrites = true;
    const QString keychain = SiteAuthError::text(SiteAuthError::Keychain);
    EXPECT_EQ(failureOf(SiteCredentialVault::read(keyring)), keychain);
    EXPECT_EQ(failureOf(SiteCredentialVault::write(keyring, "{}")), keychain);
}

TEST(StoredSiteSession, LeavesOutTheTokensItHasNot)
{
    const StoredSiteSession signedOut{QUrl("https://site.example"), {7, "claire", "c@college.example"}, std::nullopt};
    const QByteArray written = signedOut.encode();
    // A session without tokens leaves the member out instead of writing null.
    EXPECT_FALSE(JSON::parse(written).toObject().contains("tokens"));
    EXPECT_EQ(StoredSiteSession::decode(written), signedOut);

    JSONObject withNull = JSON::parse(written).toObject();
    // When reading, null means the same as an absent member, and unknown members are skipped, so a
    // session with additional fields can still be read.
    withNull.set("tokens", nullptr);
    withNull.set("later", "ignored");
    EXPECT_EQ(StoredSiteSession::decode(JSON::compact(withNull)), signedOut);

    const StoredSiteSession signedIn{
        signedOut.issuer, signedOut.user,
        SiteOAuthTokens{accessToken, refreshToken, now, now.addDays(1), SiteOAuthConfiguration::scopes()}};
    EXPECT_EQ(StoredSiteSession::decode(signedIn.encode()), signedIn);
    EXPECT_TRUE(signedIn.isAcceptable({signedOut.issuer, "acc_", "ref_"}));
    // The issuer has to match exactly; a final slash makes it another site, even with the same
    // tokens.
    EXPECT_FALSE(signedIn.isAcceptable({QUrl("https://site.example/"), "acc_", "ref_"}));
    // Unlike the tokens, the issuer and user are required, and decoding throws without either.
    for (const QString key : {"issuer", "user"})
        EXPECT_NE(errorOf([&] { return StoredSiteSession::decode(JSON::compact(withNull.without({key}))); }), "");
}

TEST_F(SiteTokenClientTest, AsksWhoHoldsAnAccessTokenOverHTTPSOnly)
{
    server.answerJSON(
        "/api/v1/me.php", 200,
        JSONObject{{"success", true},
                   {"user", JSONObject{{"id", 7}, {"username", "claire"}, {"email", "c@college.example"}}}});
    EXPECT_EQ(resultOf(client().user(accessToken)), (SiteUser{7, "claire", "c@college.example"}));
    EXPECT_EQ(server.requests().last().headers["authorization"], "Bearer " + accessToken.toUtf8());

    const QString unexpectedAnswer = SiteSyncError(SiteSyncError::InvalidResponse).message();
    // Plain HTTP, an empty issuer and one with a user name are each refused with the sync error,
    // not the sign-in one. `api` throws directly when called, while `user` reports the same
    // failure through its task.
    for (const QString issuer : {"http://site.example", "", "https://me@site.example"}) {
        const SiteOAuthClient plain({QUrl(issuer), "acc_", "ref_"});
        EXPECT_EQ(errorOf([&] { return plain.api([] { return QCoro::Task<QString>(); }); }), unexpectedAnswer)
            << issuer.toStdString();
        EXPECT_EQ(failureOf(plain.user(accessToken)), unexpectedAnswer);
    }
}

TEST(SiteCachedIdentity, RemembersOnlyARealUserOfTheSameSite)
{
    const ScratchFolder folder;
    Preferences preferences(folder.path("settings.conf"));
    const QUrl site("https://site.example");
    EXPECT_EQ(SiteCachedIdentity::read(preferences, site), std::nullopt);
    const SiteUser claire{7, "claire", "claire@college.example"};
    SiteCachedIdentity::write(preferences, site, claire);
    // A second Preferences object opened on the same path finds the user, so the write reached the
    // file and not just memory.
    EXPECT_EQ(SiteCachedIdentity::read(Preferences(folder.path("settings.conf")), site), claire);
    EXPECT_EQ(SiteCachedIdentity::read(preferences, QUrl("https://site.example/")), std::nullopt);

    // An id of 0 is not accepted as a user. The read gives nothing rather than falling back to
    // claire, who was stored before.
    SiteCachedIdentity::write(preferences, site, {0, "nobody", ""});
    EXPECT_EQ(SiteCachedIdentity::read(preferences, site), std::nullopt);
    preferences.setValue(SiteCachedIdentity::key, "{not json");
    EXPECT_EQ(SiteCachedIdentity::read(preferences, site), std::nullopt);
    // Reading a damaged entry reports nothing and leaves the text as it was; the read does not
    // clean up.
    EXPECT_EQ(preferences.value(SiteCachedIdentity::key), "{not json");
}
