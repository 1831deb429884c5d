/*
 * Runs whole sign-ins against an in-process site: an opener fetches the authorization page, the
 * site answers with a redirect, and fetching that redirect hands the code to the loopback receiver
 * that signIn waits on. A relaunch rebuilds the preferences and account objects over the same
 * settings file and keyring, so what a test still sees afterwards was stored. The site and the
 * account read one shared clock, `now`, which a test moves forward by assignment.
 */
#include "core/Preferences.h"
#include "platform/BoundedResponse.h"
#include "site/account/SiteAccountAuth.h"
#include "site/account/SiteAuthError.h"
#include "site/account/SiteCredentialVault.h"
#include "support/Awaiting.h"
#include "support/MemorySecretStore.h"
#include "support/ScratchFolder.h"
#include "support/StandInSite.h"
#include "support/Testing.h"

#include <QUrlQuery>

namespace {

/// The session against the stand-in site, through the browser and the loopback redirect, on a clock of its own.
class SiteSessionOnStandIn : public testing::Test
{
protected:
    SiteSessionOnStandIn()
    {
        server.beTrusted();
        claire = site.addUser("claire", "claire@college.example");
        relaunch();
    }

    /// Only the settings file and the keyring survive.
    void relaunch(const QString &teacher = "claire") { relaunch(site.browser(teacher)); }

    void relaunch(const Browser::Opener &browser)
    {
        // The old account object goes first, because it was built on the Preferences object that
        // the next line destroys and replaces.
        auth.reset();
        preferences.emplace(folder.path("settings.conf"));
        // Reads `now` at each call, so objects that are already built notice when a test moves the
        // time.
        const Clock clock = [this] { return now; };
        auth.emplace(client(), *preferences, SiteAccountAuth::keyring(keyring),
                     SiteAccountAuth::browser(browser, clock), clock);
        resultOf(auth->load());
    }

    /// A browser in which claire signs in, and whose way back to the application has one parameter replaced.
    [[nodiscard]] static Browser::Opener tampered(const QString &name, const QString &value)
    {
        return [name, value](const QUrl &page) {
            QUrl signingIn = page;
            QUrlQuery query(page);
            query.addQueryItem("login", "claire");
            signingIn.setQuery(query);
            // The coroutine goes on after the opener has returned, so it takes its values as
            // parameters, which are copied into its frame. Captures would die with the temporary
            // lambda.
            [](QUrl address, QString name, QString value) -> QCoro::Task<> {
                const HTTPResponse answer =
                    co_await BoundedResponse::data(HTTPRequest(address), {}, BoundedResponse::commonLimit);
                QUrl back = QUrl::fromEncoded(answer.headers.value("location"));
                QUrlQuery parameters(back);
                // Removal comes first so that the parameter appears once, with the new value. A
                // name that was absent is simply added.
                parameters.removeAllQueryItems(name);
                parameters.addQueryItem(name, QUrl::toPercentEncoding(value));
                back.setQuery(parameters);
                co_await BoundedResponse::data(HTTPRequest(back), {}, BoundedResponse::commonLimit);
            }(signingIn, name, value);
            return true;
        };
    }

    [[nodiscard]] SiteOAuthClient client() const
    {
        return SiteOAuthClient({site.issuer(), site.options().accessPrefix, site.options().refreshPrefix});
    }

    [[nodiscard]] QString accountKey() const { return auth->session()->accountKey(); }

    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    // Declaration order matters: `site` is constructed on `server`, and `auth`, declared last, is
    // destroyed before the preferences and keyring it was given.
    LoopbackServer server;
    StandInSite site{server, [this] { return now; }};
    qint64 claire = 0;
    ScratchFolder folder;
    MemorySecretStore keyring;
    std::optional<Preferences> preferences;
    std::optional<SiteAccountAuth> auth;
};

}

TEST_F(SiteSessionOnStandIn, SignsInByTheLoopbackRedirectAndStaysSignedInAfterARestart)
{
    resultOf(auth->signIn());
    EXPECT_EQ(auth->user()->id, claire);
    EXPECT_TRUE(auth->connected());
    ASSERT_EQ(site.openedPages.size(), 1);
    EXPECT_EQ(site.openedPages[0].path(), "/oauth-authorize.php");
    const StoredSiteSession signedIn = *auth->session();

    relaunch();
    EXPECT_EQ(*auth->session(), signedIn);
    EXPECT_TRUE(auth->connected());
    const SiteSyncAPI api = auth->api(accountKey());
    EXPECT_EQ(resultOf(api.user()).username, "claire");
    EXPECT_EQ(site.refreshCount, 0);

    // Near its end the access token is refreshed, and the refresh token it was refreshed with is spent.
    now = now.addSecs(900 - 60);
    // It is now 08:14:00, 60 seconds before 900 seconds have passed. The same `api` object, made
    // before the refresh, goes on working after it.
    EXPECT_EQ(resultOf(api.user()).email, "claire@college.example");
    EXPECT_EQ(site.refreshCount, 1);
    EXPECT_NE(auth->session()->tokens->refresh, signedIn.tokens->refresh);
    // Goes through a separate client, so the account's own session plays no part in this refusal.
    EXPECT_EQ(failureOf(client().refresh(signedIn.tokens->refresh)), SiteAuthError::text(SiteAuthError::Reconnect));

    relaunch();
    EXPECT_TRUE(auth->connected());
    // Copied before signing out, to be looked up among the revoked tokens afterwards.
    const QString refresh = auth->session()->tokens->refresh;
    EXPECT_EQ(resultOf(auth->signOut()), std::nullopt);
    EXPECT_TRUE(site.revokedTokens.contains(refresh));
    relaunch();
    // Signing out keeps the identity: the user is still known after a restart, only no longer
    // connected.
    EXPECT_EQ(auth->user()->username, "claire");
    EXPECT_FALSE(auth->connected());

    relaunch("");
    EXPECT_EQ(failureOf(auth->signIn()), SiteAuthError::text(SiteAuthError::Denied));
    EXPECT_FALSE(auth->connected());
}

TEST_F(SiteSessionOnStandIn, RefusesARedirectThatAnswersAnotherSignInOrComesFromAnotherSite)
{
    const QString issuer = site.issuer().toString();
    // The false state has 43 characters, so its length does not give it away. The last issuer
    // differs by a final slash alone, which shows that issuers must match exactly.
    const std::pair<QString, QString> forgeries[] = {
        {"state", QString(43, 's')},
        {"iss", "https://elsewhere.example"},
        {"iss", issuer + "/"},
    };
    for (const auto &[name, value] : forgeries) {
        relaunch(tampered(name, value));
        EXPECT_EQ(failureOf(auth->signIn()), SiteAuthError::text(SiteAuthError::InvalidCallback))
            << name.toStdString() << '=' << value.toStdString();
        EXPECT_FALSE(auth->user());
    }
    // One visit to the authorization page per forgery and no token request: the callback is
    // refused before its code is exchanged.
    EXPECT_EQ(server.requestedPaths().count("/oauth-authorize.php"), qsizetype(std::size(forgeries)));
    EXPECT_FALSE(server.requestedPaths().contains("/oauth-token.php"));
    EXPECT_TRUE(keyring.secrets.value(SiteCredentialVault::service).isEmpty());

    // The same way back, untouched, signs in.
    relaunch(tampered("lang", "fr"));
    // An unrelated parameter passes through the same rewriting, so the refusals above come from
    // the replaced values and not from the helper.
    resultOf(auth->signIn());
    EXPECT_EQ(auth->user()->id, claire);
}
