/*
 * Checks one sign-in attempt in isolation, then the browser flow built around it. An attempt makes
 * the state and verifier, puts the state and the verifier's challenge into the authorization page,
 * and later turns a matching callback into a grant for the token exchange. The flow adds the
 * loopback receiver: it opens the page, waits for the callback, and has closed its port whether it
 * ends in a grant, a refusal or a cancellation. Fixed times and a fixed redirect address make the
 * attempt's limits exact.
 */
#include "platform/BoundedResponse.h"
#include "platform/OAuth.h"
#include "site/account/SiteAuthError.h"
#include "site/account/SiteBrowserAuthorization.h"
#include "support/Awaiting.h"
#include "support/Testing.h"

#include <QTcpSocket>
#include <QUrlQuery>

namespace {

const QString issuer = "https://site.example";
const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
const QString redirect = "http://127.0.0.1:4321/auth/callback";
// Exactly 43 characters; the tests below refuse the same code with 42 or 44.
const QString code(43, 'c');

// Two calls share the site, redirect and start time but differ in state and verifier, so one
// attempt can serve as the stranger to another.
SiteSignInAttempt attempt()
{
    return {{QUrl(issuer)}, QUrl(redirect), start};
}

/// What a callback check of `query` on the redirect URI ends with: the code, or the error's message.
QString outcomeOf(const SiteSignInAttempt &attempt, const QString &query, const QDateTime &when = start)
{
    try {
        return attempt.callback(QUrl(redirect + '?' + query, QUrl::StrictMode), when).code;
    } catch (const UserError &error) {
        return error.message();
    }
}

QString usual(const SiteSignInAttempt &attempt)
{
    return "state=" + attempt.state() + "&iss=" + QUrl::toPercentEncoding(issuer) + "&code=" + code;
}

const QString invalid = SiteAuthError::text(SiteAuthError::InvalidCallback);

}

TEST(SiteSignInAttempt, TakesOnlyTheLoopbackReceiversAddress)
{
    for (const QString uri : {"http://127.0.0.1:0/auth/callback", "http://127.0.0.1:4321/auth/callback?a=b",
                              "http://localhost:4321/auth/callback", "https://127.0.0.1:4321/auth/callback",
                              "http://127.0.0.1/auth/callback", "http://127.0.0.1:4321/auth/callback/",
                              "http://me@127.0.0.1:4321/auth/callback", "http://127.0.0.1:4321/auth/callback#f"}) {
        EXPECT_EQ(errorOf([&] { return SiteSignInAttempt({QUrl(issuer)}, QUrl(uri), start); }), invalid)
            << uri.toStdString();
    }

    const SiteSignInAttempt first = attempt();
    const SiteSignInAttempt second = attempt();
    // 43 characters is the length of 32 bytes in unpadded base64url: 256 bits at 6 bits a
    // character, rounded up. Nothing in this alphabet needs escaping in a query.
    for (const QString &value : {first.verifier(), first.state()})
        EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]{43}$").match(value).hasMatch()) << value.toStdString();
    EXPECT_NE(first.verifier(), first.state());
    EXPECT_NE(first.verifier(), second.verifier());
    EXPECT_NE(first.state(), second.state());
    EXPECT_EQ(first.expiresAt(), start.addSecs(600));

    const QUrl page = first.authorizationURL();
    EXPECT_EQ(page.toString(QUrl::RemoveQuery), "https://site.example/oauth-authorize.php");
    // Compared in encoded form as one string, so parameter order and escaping are fixed too: the
    // redirect address keeps its colons and slashes, while the space between the scopes becomes
    // %20.
    EXPECT_EQ(page.query(QUrl::FullyEncoded),
              "client_id=trevalune-mac&response_type=code&redirect_uri=http://127.0.0.1:4321/auth/callback"
              "&code_challenge_method=S256&code_challenge="
                  + OAuth::challenge(first.verifier()) + "&state=" + first.state()
                  + "&scope=designs:read%20designs:write");
    // The page may carry only the challenge. The verifier proves at the token exchange that the
    // code is redeemed by whoever started the sign-in, which would mean nothing if the browser had
    // shown it.
    EXPECT_FALSE(page.toString().contains(first.verifier()));
}

TEST(SiteSignInAttempt, AcceptsOnlyAnAnswerToItselfInTime)
{
    const SiteSignInAttempt tried = attempt();
    const QString state = "state=" + tried.state();
    const QString iss = "&iss=" + QUrl::toPercentEncoding(issuer);
    const QString denied = SiteAuthError::text(SiteAuthError::Denied);

    EXPECT_EQ(outcomeOf(tried, usual(tried)), code);
    // The end is exclusive. An attempt started at 09:00 accepts an answer at 09:09:59.999 and
    // refuses it at 09:10:00.000.
    EXPECT_EQ(outcomeOf(tried, usual(tried), tried.expiresAt().addMSecs(-1)), code);
    EXPECT_EQ(outcomeOf(tried, usual(tried), tried.expiresAt()), invalid);
    EXPECT_EQ(outcomeOf(tried, usual(tried) + "&session_state=x&lang=fr"), code);
    EXPECT_EQ(outcomeOf(tried, state + iss + "&error=access_denied"), denied);

    // A denial counts as one only with the right state and issuer, and without a code; otherwise
    // it is an invalid callback like the rest. Repeated parameters, a parameter without a value,
    // and other error names are refused as well. Codes such as 42 characters plus %2B have the
    // right decoded length, so it is the character that fails.
    const QString refused[] = {
        state + "&error=access_denied",
        "state=" + attempt().state() + iss + "&error=access_denied",
        state + iss + "&error=access_denied&code=" + code,
        state + iss + "&error=server_error",
        state + "&" + state + iss + "&code=" + code,
        usual(tried) + "&bare",
        state + iss + "&code=" + code.left(42),
        state + iss + "&code=" + code + "c",
        state + iss + "&code=" + code.left(42) + "%2B",
        state + iss + "&code=" + code.left(42) + "/",
        state + iss + "&code=" + code.left(42) + "%3D",
        state + "&iss=" + QUrl::toPercentEncoding(issuer + "/") + "&code=" + code,
        state + "&code=" + code,
        iss + "&code=" + code,
    };
    for (const QString &query : refused)
        EXPECT_EQ(outcomeOf(tried, query), invalid) << query.toStdString();

    // The query is the good one each time, so only the address can cause the refusal.
    const auto at = [&](const QString &address) {
        return errorOf([&] { return tried.callback(QUrl(address + '?' + usual(tried)), start); });
    };
    for (const QString address : {"http://localhost:4321/auth/callback", "http://127.0.0.1:4322/auth/callback",
                                  "https://127.0.0.1:4321/auth/callback", "http://127.0.0.1:4321/auth/other",
                                  "http://me:pw@127.0.0.1:4321/auth/callback"})
        EXPECT_EQ(at(address), invalid) << address.toStdString();
    EXPECT_EQ(errorOf([&] { return tried.callback(QUrl(redirect + '?' + usual(tried) + "#f"), start); }), invalid);
    EXPECT_EQ(errorOf([&] { return tried.callback(QUrl(redirect), start); }), invalid);

    // The refusals and successes above have not used the attempt up: checking a callback leaves it
    // unchanged. The grant carries the verifier and redirect address because the token request has
    // to send both along with the code.
    const SiteOAuthGrant grant = tried.callback(QUrl(redirect + '?' + usual(tried)), start);
    EXPECT_EQ(grant.verifier, tried.verifier());
    EXPECT_EQ(grant.redirectURI, QUrl(redirect));
}

TEST(SiteBrowserAuthorization, ComesBackThroughTheLoopbackAndClosesIt)
{
    QUrl receiver;
    QList<QUrl> pages;
    const auto browser = [&](const QString &answer) -> Browser::Opener {
        // `answer` is copied because the opener is called after the argument it came from may be
        // gone; `receiver` and `pages` are references, so the test sees what each run recorded.
        return [&, answer](const QUrl &page) {
            pages.append(page);
            const QUrlQuery asked(page);
            // The test does not choose the receiver's port, so it learns the address from the page
            // it is asked to open.
            receiver = asked.queryItemValue("redirect_uri", QUrl::FullyDecoded);
            const QUrl back(receiver.toString() + "?iss=" + QUrl::toPercentEncoding(issuer)
                            + "&state=" + asked.queryItemValue("state") + answer);
            (void)BoundedResponse::data(HTTPRequest(back), {}, BoundedResponse::commonLimit);
            return true;
        };
    };
    const Clock clock = [] { return start; };
    const SiteOAuthConfiguration site{QUrl(issuer)};

    const SiteOAuthGrant grant = resultOf(SiteBrowserAuthorization::authorize(site, browser("&code=" + code), clock));
    EXPECT_EQ(grant.code, code);
    EXPECT_EQ(grant.redirectURI, receiver);
    // Ties the two ends together: the verifier in the grant is the one whose challenge the browser
    // was shown.
    EXPECT_EQ(QUrlQuery(pages.last()).queryItemValue("code_challenge"), OAuth::challenge(grant.verifier));

    // Tries a real connection to the last recorded address. A refusal, or no connection within
    // 2000 ms, counts as closed.
    const auto isClosed = [&] {
        QTcpSocket probe;
        probe.connectToHost(receiver.host(), quint16(receiver.port()));
        return !probe.waitForConnected(2000);
    };
    EXPECT_TRUE(isClosed());

    EXPECT_EQ(failureOf(SiteBrowserAuthorization::authorize(site, browser("&error=access_denied"), clock)),
              SiteAuthError::text(SiteAuthError::Denied));
    EXPECT_TRUE(isClosed());
    EXPECT_EQ(failureOf(SiteBrowserAuthorization::authorize(site, browser("&code=short"), clock)), invalid);
    // An opener that reports failure ends the flow at once, with no wait for a callback that
    // cannot come.
    EXPECT_EQ(failureOf(SiteBrowserAuthorization::authorize(
                  site, [](const QUrl &) { return false; }, clock)),
              SiteAuthError::text(SiteAuthError::Unavailable));

    std::stop_source stop;
    // Records the address but never calls back, so the flow stays waiting until it is stopped.
    const Browser::Opener silent = [&](const QUrl &page) {
        receiver = QUrlQuery(page).queryItemValue("redirect_uri", QUrl::FullyDecoded);
        return true;
    };
    QCoro::Task<SiteOAuthGrant> waiting = SiteBrowserAuthorization::authorize(site, silent, clock, stop.get_token());
    // `receiver` still holds the closed address of an earlier run until `silent` is called, so a
    // non-empty value is not enough. The port must also accept a connection before the stop is
    // requested, or the cancellation would not be tested on a waiting receiver.
    runUntil([&] { return !receiver.isEmpty() && !isClosed(); });
    stop.request_stop();
    EXPECT_EQ(failureOf(std::move(waiting)), "cancelled");
    EXPECT_TRUE(isClosed());
}
