#include "support/StandInSite.h"

#include "platform/BoundedResponse.h"
#include "platform/OAuth.h"
#include "platform/OAuthLoopback.h"
#include "support/Awaiting.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrlQuery>

// The stand-in's own side of signing in, which the application's sign-in relies on.

namespace {

constexpr qint64 limit = 65'536;

// An error status is still an answer and comes back to the caller; only a request that gets no
// usable answer makes this fail.
HTTPResponse sent(const HTTPRequest &request)
{
    return resultOf(BoundedResponse::data(request, {}, limit));
}

HTTPResponse posted(const QUrl &url, const OAuth::Parameters &form)
{
    return sent(HTTPRequest::post(url, "application/x-www-form-urlencoded", OAuth::encoded(form)));
}

// What the application must remember between opening the browser and exchanging the code. The
// random values are drawn anew for each sign-in.
struct SignIn
{
    QString verifier = OAuth::randomValue();
    QString state = OAuth::randomValue();
    QUrl redirectURI;
    OAuth::ReceivedParameters callback;
};

class StandInSiteTest : public testing::Test
{
protected:
    StandInSiteTest() { server.beTrusted(); }

    /// The teacher signs in as `username`, or refuses, in the browser; gives what came back to the application.
    SignIn browse(const QString &username)
    {
        OAuthLoopback receiver;
        SignIn signIn;
        // The receiver has to be listening first, since its address is part of the page's query.
        signIn.redirectURI = receiver.start();
        QUrl page = site.issuer();
        page.setPath("/oauth-authorize.php");
        page.setQuery(QString::fromLatin1(OAuth::encoded({{"client_id", "trevalune-mac"},
                                                          {"response_type", "code"},
                                                          {"redirect_uri", signIn.redirectURI.toString()},
                                                          {"code_challenge_method", "S256"},
                                                          {"code_challenge", OAuth::challenge(signIn.verifier)},
                                                          {"state", signIn.state},
                                                          {"scope", "designs:read designs:write"}})));
        // An empty username stands for a teacher who refuses. EXPECT is used because ASSERT cannot
        // appear in a function that returns a value.
        EXPECT_TRUE(site.browser(username)(page));
        signIn.callback = OAuth::parameters(resultOf(receiver.waitForCallback())).value();
        return signIn;
    }

    // The verifier is passed separately so that a test can send one that does not belong to the
    // sign-in.
    HTTPResponse exchange(const SignIn &signIn, const QString &verifier)
    {
        return posted(site.issuer().toString() + "/oauth-token.php",
                      {{"client_id", "trevalune-mac"},
                       {"code", signIn.callback.value("code").value_or("")},
                       {"code_verifier", verifier},
                       {"grant_type", "authorization_code"},
                       {"redirect_uri", signIn.redirectURI.toString()}});
    }

    HTTPResponse refresh(const QString &token)
    {
        return posted(site.issuer().toString() + "/oauth-token.php",
                      {{"client_id", "trevalune-mac"}, {"grant_type", "refresh_token"}, {"refresh_token", token}});
    }

    int meStatus(const QString &access)
    {
        HTTPRequest request(site.apiBase().toString() + "/me.php");
        request.setBearer(access);
        return sent(request).status;
    }

    LoopbackServer server;
    // Declared after the server it refers to and before the user added to it: members are built in
    // this order and destroyed in reverse.
    StandInSite site{server};
    qint64 claire = site.addUser("claire", "claire@college.example");
};

}

TEST_F(StandInSiteTest, GivesACodeOnlyForTheVerifierOfItsChallenge)
{
    const SignIn first = browse("claire");
    EXPECT_EQ(first.callback.value("state"), first.state);
    EXPECT_EQ(first.callback.value("iss"), site.issuer().toString());
    EXPECT_EQ(first.callback.value("code").value_or("").size(), 43);

    const HTTPResponse wrong = exchange(first, OAuth::randomValue());
    EXPECT_EQ(wrong.status, 400);
    EXPECT_EQ(JSON::parse(wrong.body), json(R"({"error": "invalid_grant"})"));
    // The verifier is right this time, so the refusal shows that even a failed exchange uses up
    // the code.
    EXPECT_EQ(exchange(first, first.verifier).status, 400) << "a code is spent by its first exchange";

    // The first code is spent, so success needs a whole new sign-in.
    const SignIn second = browse("claire");
    const HTTPResponse granted = exchange(second, second.verifier);
    ASSERT_EQ(granted.status, 200);
    EXPECT_EQ(granted.mediaType(), "application/json");
    const JSONValue tokens = JSON::parse(granted.body);
    EXPECT_EQ(tokens["token_type"], "bearer");
    EXPECT_EQ(tokens["expires_in"], 900);
    EXPECT_EQ(tokens["refresh_expires_in"], 2'592'000);
    EXPECT_EQ(tokens["scope"], "designs:read designs:write");
    // The pattern is anchored, so the whole token has to fit, not just a part of it.
    const QRegularExpression access(QRegularExpression::anchoredPattern("tsa_[A-Za-z0-9_-]{43}"));
    const QRegularExpression refreshing(QRegularExpression::anchoredPattern("tsr_[A-Za-z0-9_-]{43}"));
    EXPECT_TRUE(access.match(tokens["access_token"].toString()).hasMatch());
    EXPECT_TRUE(refreshing.match(tokens["refresh_token"].toString()).hasMatch());
    EXPECT_EQ(meStatus(tokens["access_token"].toString()), 200);
}

TEST_F(StandInSiteTest, TellsTheApplicationOfARefusal)
{
    const SignIn refused = browse("");
    EXPECT_EQ(refused.callback.value("error"), "access_denied");
    // A refusal carries the state and issuer too, so the application can tie it to the sign-in it
    // started.
    EXPECT_EQ(refused.callback.value("state"), refused.state);
    EXPECT_EQ(refused.callback.value("iss"), site.issuer().toString());
    EXPECT_FALSE(refused.callback.contains("code"));
}

TEST_F(StandInSiteTest, AcceptsEachRefreshTokenOnceAndRevokesWholeSignIns)
{
    // Gives tokens directly, without the browser, because only their later life matters here.
    const StandInSite::Tokens first = site.signIn(claire);
    const HTTPResponse rotated = refresh(first.refresh);
    ASSERT_EQ(rotated.status, 200);
    const QString next = JSON::parse(rotated.body)["refresh_token"].toString();
    EXPECT_NE(next, first.refresh);
    // The refresh above replaced this token, so using it again is refused.
    EXPECT_EQ(JSON::parse(refresh(first.refresh).body), json(R"({"error": "invalid_grant"})"));

    const HTTPResponse revoked =
        posted(site.issuer().toString() + "/oauth-revoke.php", {{"client_id", "trevalune-mac"}, {"token", next}});
    EXPECT_EQ(JSON::parse(revoked.body), json(R"({"success": true})"));
    EXPECT_EQ(refresh(next).status, 400);
    // Revoking one refresh token ends the whole sign-in: the access token from before the rotation
    // stops working as well as the one issued with it.
    EXPECT_EQ(meStatus(first.access), 401);
    EXPECT_EQ(meStatus(JSON::parse(rotated.body)["access_token"].toString()), 401);
    // The successful rotation, the repeated token and the revoked one: refused attempts are
    // counted too.
    EXPECT_EQ(site.refreshCount, 3);
}

TEST_F(StandInSiteTest, AnswersNothingOverPlainHTTP)
{
    const StandInSite::Tokens tokens = site.signIn(claire);
    HTTPRequest request(server.plainURL("/api/v1/me.php"));
    // The token is valid, so what fails is the plain connection and not the sign-in.
    request.setBearer(tokens.access);
    EXPECT_EQ(failureOf(BoundedResponse::data(request, {}, limit)),
              "Le serveur est injoignable. Vérifiez votre connexion.");
}

TEST(StandInSiteProgram, ServesWithTheCertificateThatItWritesOut)
{
    const ScratchFolder folder;
    const QString certificate = folder.path() + "/site.pem";
    QProcess program;
    program.start(QCoreApplication::applicationDirPath() + "/stand_in_site_server",
                  {"--certificate", certificate, "--user", "ana:ana@college.example"});
    // Waits for the line with the address, but also stops if the program ends, so that a failed
    // start does not leave the test waiting.
    runUntil([&] { return program.canReadLine() || program.state() == QProcess::NotRunning; });
    const QUrl issuer(QString::fromUtf8(program.readLine()).trimmed());
    ASSERT_EQ(issuer.host(), "127.0.0.1");
    const HTTPRequest request(issuer.toString() + "/api/v1/me.php");
    // Tried before the certificate is added, to show that the later success depends on it.
    EXPECT_EQ(failureOf(BoundedResponse::data(request, {}, limit)),
              "La connexion sécurisée au serveur n’a pas pu être vérifiée.");

    const QSslConfiguration former = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = former;
    trusting.addCaCertificates(certificate);
    // The default configuration is shared by the whole process, so the former one is put back
    // right after the single request that needs this.
    QSslConfiguration::setDefaultConfiguration(trusting);
    const HTTPResponse answer = sent(request);
    QSslConfiguration::setDefaultConfiguration(former);
    // No token was sent, so 401 is the expected answer; getting any status at all means the secure
    // connection was accepted.
    EXPECT_EQ(answer.status, 401);
    EXPECT_EQ(JSON::parse(answer.body)["error"], "unauthorized");

    program.terminate();
    program.waitForFinished();
}
