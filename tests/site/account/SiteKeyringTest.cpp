/*
 * Runs one continuous scenario against a private desktop session: sign-in with no keyring, then
 * with a real one, after a relaunch, after sign-out, and with the keyring locked. The relaunch
 * helper rebuilds the keyring, preferences and auth objects, so whatever a later step still knows
 * was read back from storage. The steps depend on each other and cannot be reordered.
 */
#include "core/Preferences.h"
#include "platform/Keyring.h"
#include "site/account/SiteAccountAuth.h"
#include "site/account/SiteAuthError.h"
#include "site/account/SiteCredentialVault.h"
#include "support/Awaiting.h"
#include "support/PrivateDesktop.h"
#include "support/StandInSite.h"
#include "support/Testing.h"

// One story, because a process joins one session bus for its whole life.
TEST(SiteKeyring, KeepsTheSessionInARealKeyringAndNowhereElse)
{
    PrivateDesktop desktop;
    LoopbackServer server;
    server.beTrusted();
    StandInSite site(server);
    site.addUser("claire", "claire@college.example");
    const SiteOAuthClient client({site.issuer(), site.options().accessPrefix, site.options().refreshPrefix});
    std::optional<Keyring> keyring;
    std::optional<Preferences> preferences;
    std::optional<SiteAccountAuth> auth;
    // Drops auth first because it is built over the keyring and preferences that the next two
    // lines replace.
    const auto relaunch = [&] {
        auth.reset();
        keyring.emplace();
        preferences.emplace();
        auth.emplace(client, *preferences, SiteAccountAuth::keyring(*keyring),
                     SiteAccountAuth::browser(site.browser("claire"), QDateTime::currentDateTimeUtc));
        resultOf(auth->load());
    };

    const QString unreadable = "La session du site n’a pas pu être lue dans le Trousseau. Reconnectez-vous.";
    const QString keychain = SiteAuthError::text(SiteAuthError::Keychain);
    relaunch();
    EXPECT_EQ(auth->storageMessage(), unreadable);
    EXPECT_EQ(failureOf(auth->signIn()), keychain);
    // The sign-in got as far as tokens, and one revocation reached the site once they could not be
    // stored.
    EXPECT_EQ(site.revokedTokens.size(), 1);
    EXPECT_FALSE(auth->user());

    desktop.startKeyring();
    relaunch();
    EXPECT_EQ(auth->storageMessage(), "");
    EXPECT_FALSE(auth->user());
    resultOf(auth->signIn());
    const StoredSiteSession signedIn = *auth->session();
    EXPECT_EQ(PrivateDesktop::itemCount(SiteCredentialVault::service, SiteCredentialVault::account), 1);

    relaunch();
    EXPECT_TRUE(auth->connected());
    EXPECT_EQ(*auth->session(), signedIn);
    EXPECT_EQ(resultOf(auth->bearerToken(signedIn.accountKey())), signedIn.tokens->access);
    EXPECT_FALSE(preferences->value(SiteAccountAuth::blockedKey).toBool());
    // Neither token may turn up in a file, so the keyring is the one place found to hold the
    // session.
    for (const QString &token : {signedIn.tokens->access, signedIn.tokens->refresh})
        EXPECT_EQ(filesHolding(token.toUtf8()), QStringList()) << token.toStdString();

    EXPECT_EQ(resultOf(auth->signOut()), std::nullopt);
    relaunch();
    EXPECT_EQ(auth->user()->username, "claire");
    EXPECT_FALSE(auth->connected());
    // Signing out leaves one keyring item, from which the relaunched auth still names claire
    // without being connected.
    EXPECT_EQ(PrivateDesktop::itemCount(SiteCredentialVault::service, SiteCredentialVault::account), 1);

    PrivateDesktop::lockKeyring();
    EXPECT_EQ(failureOf(auth->signIn()), keychain);
    EXPECT_EQ(auth->storageMessage(), keychain);
    EXPECT_TRUE(preferences->value(SiteAccountAuth::blockedKey).toBool());
    relaunch();
    EXPECT_EQ(auth->storageMessage(), unreadable);
}
