#include "core/Preferences.h"
#include "site/account/SiteAccountAuth.h"
#include "site/account/SiteAuthError.h"
#include "support/Awaiting.h"
#include "support/MemorySecretStore.h"
#include "support/ScratchFolder.h"
#include "support/StandInSite.h"
#include "support/Testing.h"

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
    void relaunch(const QString &teacher = "claire")
    {
        auth.reset();
        preferences.emplace(folder.path("settings.conf"));
        const Clock clock = [this] { return now; };
        auth.emplace(client(), *preferences, SiteAccountAuth::keyring(keyring),
                     SiteAccountAuth::browser(site.browser(teacher), clock), clock);
        resultOf(auth->load());
    }

    [[nodiscard]] SiteOAuthClient client() const
    {
        return SiteOAuthClient({site.issuer(), site.options().accessPrefix, site.options().refreshPrefix});
    }

    [[nodiscard]] QString accountKey() const { return auth->session()->accountKey(); }

    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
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
    EXPECT_EQ(resultOf(api.user()).email, "claire@college.example");
    EXPECT_EQ(site.refreshCount, 1);
    EXPECT_NE(auth->session()->tokens->refresh, signedIn.tokens->refresh);
    EXPECT_EQ(failureOf(client().refresh(signedIn.tokens->refresh)), SiteAuthError::text(SiteAuthError::Reconnect));

    relaunch();
    EXPECT_TRUE(auth->connected());
    const QString refresh = auth->session()->tokens->refresh;
    EXPECT_EQ(resultOf(auth->signOut()), std::nullopt);
    EXPECT_TRUE(site.revokedTokens.contains(refresh));
    relaunch();
    EXPECT_EQ(auth->user()->username, "claire");
    EXPECT_FALSE(auth->connected());

    relaunch("");
    EXPECT_EQ(failureOf(auth->signIn()), SiteAuthError::text(SiteAuthError::Denied));
    EXPECT_FALSE(auth->connected());
}
