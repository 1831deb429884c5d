/*
 * Checks the life of a site session: signing in, restoring it after a restart, refreshing its
 * tokens, losing them and signing out, along with what happens when two of these overlap. The
 * tests compare three places: the session in `auth`, its encoded form in the keyring, and a
 * blocked flag in the settings file that keeps stored tokens from being used. Time is `now`, moved
 * by hand. For overlaps a test starts a task without waiting for it, holds an answer or a write
 * back, and lets it through at the moment it chooses.
 */
#include "site/account/SiteAccountAuth.h"

#include "TokenSite.h"
#include "core/Files.h"
#include "core/Preferences.h"
#include "site/account/SiteAuthError.h"
#include "site/account/SiteCredentialVault.h"
#include "site/sync/SiteSyncError.h"
#include "support/Awaiting.h"
#include "support/MemorySecretStore.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

namespace {

const QString reconnect = SiteAuthError::text(SiteAuthError::Reconnect);
const QString busy = SiteAuthError::text(SiteAuthError::Busy);
const QString keychain = SiteAuthError::text(SiteAuthError::Keychain);
const QString wrongAccount = SiteSyncError(SiteSyncError::WrongAccount).message();
const QString unreadable = "La session du site n’a pas pu être lue dans le Trousseau. Reconnectez-vous.";

class SiteAccountAuthTest : public testing::Test
{
protected:
    SiteAccountAuthTest() { relaunch(); }

    /// Only the settings file and the keyring survive.
    void relaunch(const std::optional<SiteAccountAuth::Authorize> &authorize = std::nullopt)
    {
        auth.reset();
        preferences.emplace(folder.path("settings.conf"));
        // The clock reads `now` at each call, so a test can move time under an `auth` that already
        // exists.
        auth.emplace(SiteOAuthClient(site.configuration()), *preferences, SiteAccountAuth::keyring(keyring),
                     authorize.value_or(site.grant()), [this] { return now; });
        resultOf(auth->load());
    }

    void signIn() { resultOf(auth->signIn()); }

    [[nodiscard]] QString accountKey() const { return auth->session()->accountKey(); }
    [[nodiscard]] QString token() { return resultOf(auth->bearerToken(accountKey())); }

    [[nodiscard]] QString stored() const
    {
        return keyring.secrets.value(SiteCredentialVault::service).value(SiteCredentialVault::account);
    }
    [[nodiscard]] StoredSiteSession storedSession() const { return StoredSiteSession::decode(stored().toUtf8()); }
    // The flag is kept outside the keyring, so it can still be raised when the keyring refuses to
    // be written.
    [[nodiscard]] bool isBlocked() const { return preferences->value(SiteAccountAuth::blockedKey).toBool(); }

    void store(const StoredSiteSession &session)
    {
        keyring.secrets[SiteCredentialVault::service][SiteCredentialVault::account] = session.encode();
    }

    // The access token lasts 900 seconds from `now`; a negative argument gives a refresh token
    // that has already run out.
    [[nodiscard]] SiteOAuthTokens validTokens(int refreshSeconds = 86400) const
    {
        return {"acc_" + QString(43, 'a'), "ref_" + QString(43, 'r'), now.addSecs(900), now.addSecs(refreshSeconds),
                SiteOAuthConfiguration::scopes()};
    }

    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    ScratchFolder folder;
    MemorySecretStore keyring;
    TokenSite site;
    std::optional<Preferences> preferences;
    std::optional<SiteAccountAuth> auth;
};

}

TEST_F(SiteAccountAuthTest, SignsInThroughTheBrowserAndStaysSignedInAfterARestart)
{
    relaunch(SiteAccountAuth::browser(site.browser(), [this] { return now; }));
    EXPECT_FALSE(auth->user());
    int comeBacks = 0;
    QObject::connect(&*auth, &SiteAccountAuth::authorized, [&] { ++comeBacks; });
    signIn();
    EXPECT_EQ(comeBacks, 1);
    EXPECT_EQ(auth->user()->username, "claire");
    EXPECT_TRUE(auth->connected());
    EXPECT_FALSE(auth->signingIn());
    // The grant is exchanged for tokens, then the tokens are used to ask whose they are; nothing
    // else is requested.
    EXPECT_EQ(site.server.requestedPaths(), QStringList({"/oauth-token.php", "/api/v1/me.php"}));
    EXPECT_EQ(storedSession(), *auth->session());
    EXPECT_EQ(storedSession().issuer, site.server.url(""));
    EXPECT_FALSE(isBlocked());

    // Nothing but the keyring holds a token.
    const QString access = auth->session()->tokens->access;
    const QString refresh = auth->session()->tokens->refresh;
    // The site's tokens are numbers padded with zeros to 43 characters, so a run of zeros in a
    // file would give one away.
    for (const QString &path : folder.entries())
        EXPECT_FALSE(Files::read(folder.path(path)).contains("0000000")) << path.toStdString();

    relaunch();
    EXPECT_TRUE(auth->connected());
    EXPECT_EQ(auth->user()->id, 7);
    // The stored token is still current, so it is handed out without another exchange: the count
    // stays at the one from the sign-in.
    EXPECT_EQ(token(), access);
    EXPECT_EQ(site.count("/oauth-token.php"), 1);
    EXPECT_EQ(auth->session()->tokens->refresh, refresh);
}

TEST_F(SiteAccountAuthTest, LoadsOnlyASessionOfThisSiteWithSoundTokens)
{
    const StoredSiteSession good{site.server.url(""), {7, "claire", "c@college.example"}, validTokens()};
    StoredSiteSession otherSite = good;
    otherSite.issuer = QUrl("https://elsewhere.example");
    StoredSiteSession nobody = good;
    nobody.user.id = 0;
    StoredSiteSession badTokens = good;
    badTokens.tokens->access = "acc_short";
    // Each of the three differs from `good` in one value, so each check is shown to reject by
    // itself. What is rejected stays in the keyring as it was.
    for (const StoredSiteSession &session : {otherSite, nobody, badTokens}) {
        store(session);
        relaunch();
        EXPECT_FALSE(auth->session());
        EXPECT_FALSE(auth->user());
        EXPECT_EQ(auth->storageMessage(), unreadable);
        EXPECT_EQ(stored(), session.encode());
    }
    keyring.secrets[SiteCredentialVault::service][SiteCredentialVault::account] = R"({"issuer":"x"})";
    relaunch();
    EXPECT_EQ(auth->storageMessage(), unreadable);
    keyring.refusesReads = true;
    relaunch();
    EXPECT_EQ(auth->storageMessage(), unreadable);
    keyring.refusesReads = false;

    StoredSiteSession ended = good;
    // An expired session is not an error: the user is kept and no message is shown, but there is
    // no connection.
    ended.tokens = validTokens(-1);
    store(ended);
    relaunch();
    EXPECT_EQ(auth->user()->username, "claire");
    EXPECT_FALSE(auth->connected());
    EXPECT_TRUE(storedSession().tokens);
    EXPECT_EQ(auth->storageMessage(), "");

    store(good);
    preferences->setValue(SiteAccountAuth::blockedKey, true);
    relaunch();
    EXPECT_FALSE(auth->connected());
    // While the flag is up, the stored tokens are left out of the loaded session. They remain in
    // the keyring, which is why lowering the flag below brings the connection back.
    EXPECT_FALSE(auth->session()->tokens);
    EXPECT_TRUE(isBlocked());
    relaunch();
    EXPECT_TRUE(isBlocked());

    preferences->setValue(SiteAccountAuth::blockedKey, false);
    relaunch();
    EXPECT_TRUE(auth->connected());
    EXPECT_EQ(token(), good.tokens->access);
    EXPECT_TRUE(site.server.requests().isEmpty());
}

TEST_F(SiteAccountAuthTest, KeepsThePreviousSessionWhenASignInFails)
{
    signIn();
    const StoredSiteSession first = *auth->session();
    site.meStatus = 500;
    EXPECT_EQ(failureOf(auth->signIn()), SiteSyncError(SiteSyncError::Unavailable).message());
    // Each exchange uses two numbers, one per token: the first sign-in took 1 and 2, this one 3
    // and 4. Number 4 is thus the new refresh token, revoked because the sign-in that brought it
    // failed.
    EXPECT_EQ(site.revoked, QStringList({"ref_" + QString::number(4).rightJustified(43, '0')}));
    EXPECT_EQ(*auth->session(), first);
    EXPECT_EQ(storedSession(), first);
    EXPECT_FALSE(auth->signingIn());

    site.meStatus = 200;
    keyring.refusesWrites = true;
    EXPECT_EQ(failureOf(auth->signIn()), keychain);
    // The new tokens could not be stored, so they are revoked as well, and the session in memory
    // stays the former one.
    EXPECT_EQ(site.revoked.size(), 2);
    EXPECT_EQ(*auth->session(), first);
    EXPECT_EQ(auth->storageMessage(), keychain);
    EXPECT_TRUE(isBlocked());
    keyring.refusesWrites = false;

    // A session that loses its tokens while the teacher is in the browser voids the sign-in.
    const SiteAccountAuth::Authorize refusedMeanwhile = [this](const SiteOAuthConfiguration &configuration,
                                                               std::stop_token stop) {
        if (auth->connected())
            auth->handleUnauthorized(auth->session()->tokens->access, accountKey());
        return site.grant()(configuration, std::move(stop));
    };
    // The flag is still up from the failed write, so this starts without tokens. The first sign-in
    // therefore passes through `refusedMeanwhile` untouched, and the second has a session to lose.
    relaunch(refusedMeanwhile);
    signIn();
    const int revocations = int(site.revoked.size());
    EXPECT_EQ(failureOf(auth->signIn()), "cancelled");
    // The grant was still exchanged, and its refresh token is revoked rather than left valid on
    // the site.
    EXPECT_EQ(site.revoked.size(), revocations + 1);
    EXPECT_EQ(auth->user()->id, first.user.id);
    EXPECT_FALSE(auth->connected());
    // The keyring is updated by a write that no caller awaits, so the test runs the event loop
    // until it shows.
    runUntil([this] { return !storedSession().tokens; });

    const SiteAccountAuth::Authorize denied = [](const SiteOAuthConfiguration &,
                                                 const std::stop_token &) -> QCoro::Task<SiteOAuthGrant> {
        throw SiteAuthError(SiteAuthError::Denied);
    };
    relaunch(denied);
    EXPECT_EQ(failureOf(auth->signIn()), SiteAuthError::text(SiteAuthError::Denied));

    // Without a configured site the keyring is left alone: the count of accesses must be the same
    // at the end.
    const int accesses = keyring.accessCount;
    SiteOAuthClient nowhere(SiteOAuthConfiguration{});
    SiteAccountAuth unconfigured(nowhere, *preferences, SiteAccountAuth::keyring(keyring), site.grant());
    resultOf(unconfigured.load());
    EXPECT_FALSE(unconfigured.user());
    EXPECT_EQ(failureOf(unconfigured.signIn()),
              "Cette version de Trevalune n’est reliée à aucun site de compte : la connexion n’y est pas possible.");
    EXPECT_EQ(resultOf(unconfigured.signOut()), std::nullopt);
    EXPECT_EQ(keyring.accessCount, accesses);
}

TEST_F(SiteAccountAuthTest, ReplacesTheSessionOfAnotherUserAndRevokesItsToken)
{
    signIn();
    const QString firstRefresh = auth->session()->tokens->refresh;
    site.user = {8, "paul"};
    signIn();
    EXPECT_EQ(auth->user()->username, "paul");
    EXPECT_EQ(storedSession().user.id, 8);
    EXPECT_EQ(site.revoked, QStringList({firstRefresh}));

    site.revocationStatus = 500;
    site.user = {9, "zoé"};
    signIn();
    EXPECT_EQ(auth->user()->username, "zoé");
}

TEST_F(SiteAccountAuthTest, SignsOutHereFirstThenOnTheSite)
{
    // Signing out with no session succeeds too; it raises the flag and stores nothing.
    EXPECT_EQ(resultOf(auth->signOut()), std::nullopt);
    EXPECT_TRUE(isBlocked());
    EXPECT_TRUE(stored().isEmpty());

    signIn();
    const QString refresh = auth->session()->tokens->refresh;
    EXPECT_EQ(resultOf(auth->signOut()), std::nullopt);
    EXPECT_EQ(auth->user()->username, "claire");
    EXPECT_FALSE(auth->connected());
    EXPECT_FALSE(storedSession().tokens);
    EXPECT_EQ(storedSession().user.id, 7);
    EXPECT_FALSE(isBlocked());
    EXPECT_EQ(site.revoked, QStringList({refresh}));
    EXPECT_EQ(failureOf(auth->bearerToken(accountKey())), reconnect);

    signIn();
    site.revocationStatus = 500;
    keyring.refusesWrites = true;
    // Both the revocation and the keyring fail, and the message speaks of the revocation. The flag
    // then stands in for the keyring, whose tokens could not be erased.
    EXPECT_EQ(resultOf(auth->signOut()),
              "Déconnexion effectuée sur ce Mac. La révocation distante n’a pas pu être confirmée ; vous pouvez "
              "retirer l’accès depuis votre profil sur le site.");
    EXPECT_TRUE(isBlocked());
    keyring.refusesWrites = false;
    site.revocationStatus = 200;
    signIn();
    keyring.refusesWrites = true;
    EXPECT_EQ(resultOf(auth->signOut()),
              "Les jetons sont désactivés sur ce Mac, mais le Trousseau n’a pas pu être mis à jour.");
    // The tokens are still stored, so the flag alone keeps the restart below from connecting with
    // them.
    EXPECT_TRUE(storedSession().tokens);
    EXPECT_TRUE(isBlocked());
    keyring.refusesWrites = false;
    relaunch();
    EXPECT_FALSE(auth->connected());

    // Operations of the sign-in and sign-out do not overlap.
    const SiteAccountAuth::Authorize never = [](const SiteOAuthConfiguration &,
                                                std::stop_token stop) -> QCoro::Task<SiteOAuthGrant> {
        co_await sleepFor(std::chrono::hours(1), stop);
        co_return {};
    };
    relaunch(never);
    std::stop_source stop;
    // The task runs up to its first wait as soon as it is called, so the sign-in is already under
    // way on the next line.
    QCoro::Task<> signing = auth->signIn(stop.get_token());
    EXPECT_TRUE(auth->signingIn());
    // Signing out reports the clash as its result, whereas signing in fails with it.
    EXPECT_EQ(resultOf(auth->signOut()), busy);
    EXPECT_EQ(failureOf(auth->signIn()), busy);
    stop.request_stop();
    EXPECT_EQ(failureOf(std::move(signing)), "cancelled");
    EXPECT_FALSE(auth->signingIn());
}

TEST_F(SiteAccountAuthTest, RefreshesInTheLastMinuteOnceForEveryCaller)
{
    signIn();
    const QString first = auth->session()->tokens->access;
    // The access token lasts 900 seconds. After 839 there are 61 left and it is handed out as it
    // is; one second later there are 60, and a refresh is due.
    now = now.addSecs(900 - 61);
    EXPECT_EQ(token(), first);
    EXPECT_EQ(site.count("/oauth-token.php"), 1);

    now = now.addSecs(1);
    site.holdsRefresh = true;
    const int accessesBefore = keyring.accessCount;
    // All three ask while the answer is held. They share one refresh: two exchanges in total with
    // the sign-in's, and a single access to the keyring.
    QCoro::Task<QString> waiting[] = {auth->bearerToken(accountKey()), auth->bearerToken(accountKey()),
                                      auth->bearerToken(accountKey())};
    runUntil([&] { return !site.held.isEmpty(); });
    EXPECT_EQ(failureOf(auth->signIn()), busy);
    EXPECT_FALSE(auth->signingIn());
    site.release();
    for (QCoro::Task<QString> &task : waiting)
        EXPECT_EQ(resultOf(std::move(task)), auth->session()->tokens->access);
    EXPECT_NE(auth->session()->tokens->access, first);
    EXPECT_EQ(site.count("/oauth-token.php"), 2);
    EXPECT_EQ(keyring.accessCount - accessesBefore, 1);
    EXPECT_EQ(storedSession(), *auth->session());
    EXPECT_EQ(token(), auth->session()->tokens->access);
}

TEST_F(SiteAccountAuthTest, EndsTheSessionOnlyWhenTheSiteRefusesItsTokens)
{
    signIn();
    now = now.addSecs(900);
    site.refreshStatus = 503;
    EXPECT_EQ(failureOf(auth->bearerToken(accountKey())), SiteAuthError::text(SiteAuthError::Unavailable));
    EXPECT_TRUE(auth->connected());
    EXPECT_FALSE(isBlocked());

    // The refresh token was spent by the failed refresh, so the site now refuses it.
    site.refreshStatus = 200;
    EXPECT_EQ(failureOf(auth->bearerToken(accountKey())), reconnect);
    EXPECT_FALSE(auth->connected());
    EXPECT_TRUE(isBlocked());
    runUntil([this] { return !storedSession().tokens; });
    // The site has already refused the token, so there is nothing to revoke.
    EXPECT_TRUE(site.revoked.isEmpty());

    signIn();
    const int requests = int(site.server.requests().size());
    // Now the refresh token has run out as well, which `auth` tells from the clock without asking
    // the site.
    now = now.addSecs(86400);
    EXPECT_EQ(failureOf(auth->bearerToken(accountKey())), reconnect);
    EXPECT_EQ(site.server.requests().size(), requests);
    EXPECT_FALSE(auth->connected());

    signIn();
    EXPECT_EQ(failureOf(auth->bearerToken("another account")), wrongAccount);
    // The sign-in accounts for the two requests; the key of another account is turned down before
    // any is made.
    EXPECT_EQ(site.server.requests().size(), requests + 2);
}

TEST_F(SiteAccountAuthTest, DropsTheTokensThatTheSiteNoLongerTakes)
{
    signIn();
    const SiteSyncAPI api = auth->api(accountKey());
    const QString old = auth->session()->tokens->access;
    EXPECT_EQ(resultOf(api.user()).username, "claire");

    // A refusal counts only for the current token of the current account, so a late one about
    // another session must not end this one.
    auth->handleUnauthorized("acc_other", accountKey());
    auth->handleUnauthorized(old, "another account");
    EXPECT_TRUE(auth->connected());

    site.owners.remove(old);
    EXPECT_EQ(failureOf(api.user()), SiteSyncError(SiteSyncError::Unauthorized).message());
    EXPECT_FALSE(auth->connected());
    EXPECT_TRUE(isBlocked());
    runUntil([this] { return !storedSession().tokens; });
    // The flag covers the time until the keyring is rewritten, and comes down once the tokens are
    // gone from it.
    EXPECT_FALSE(isBlocked());
    EXPECT_TRUE(site.revoked.isEmpty());
    EXPECT_EQ(auth->user()->username, "claire");

    signIn();
    // The refresh now brings tokens that belong to paul. They are revoked and the session ends,
    // rather than claire's account continuing under another identity.
    site.user = {8, "paul"};
    now = now.addSecs(900);
    const QString spent = auth->session()->tokens->refresh;
    EXPECT_EQ(failureOf(auth->bearerToken(accountKey())), SiteAuthError::text(SiteAuthError::IdentityChanged));
    EXPECT_FALSE(auth->connected());
    EXPECT_EQ(site.revoked.size(), 1);
    EXPECT_NE(site.revoked.last(), spent);
    EXPECT_TRUE(isBlocked());
}

TEST_F(SiteAccountAuthTest, DropsARefreshThatASignOutOvertakes)
{
    signIn();
    now = now.addSecs(900);
    site.holdsRefresh = true;
    QCoro::Task<QString> waiting = auth->bearerToken(accountKey());
    runUntil([&] { return !site.held.isEmpty(); });
    QCoro::Task<std::optional<QString>> leaving = auth->signOut();
    runUntil([this] { return !auth->connected(); });
    // During the sign-out the key is already turned down as one of another account; once it is
    // over the answer is `reconnect`, as the sign-out test shows.
    EXPECT_EQ(failureOf(auth->bearerToken(accountKey())), wrongAccount);
    site.release();
    EXPECT_EQ(failureOf(std::move(waiting)), "cancelled");
    EXPECT_EQ(resultOf(std::move(leaving)), std::nullopt);
    EXPECT_FALSE(auth->session()->tokens);
    EXPECT_FALSE(storedSession().tokens);
    // What the refresh brought is what needed revoking.
    EXPECT_EQ(site.revoked, QStringList({"ref_" + QString::number(4).rightJustified(43, '0')}));

    // A refusal that comes while a refresh runs is left alone; a refresh that fails leaves the old token to revoke.
    signIn();
    const QString current = auth->session()->tokens->access;
    const QString spent = auth->session()->tokens->refresh;
    now = now.addSecs(900);
    site.holdsRefresh = true;
    waiting = auth->bearerToken(accountKey());
    runUntil([&] { return !site.held.isEmpty(); });
    auth->handleUnauthorized(current, accountKey());
    EXPECT_TRUE(auth->connected());
    leaving = auth->signOut();
    // The failure is set up while the request is still held, and applies once it is released.
    site.refreshStatus = 503;
    site.release();
    EXPECT_EQ(failureOf(std::move(waiting)), SiteAuthError::text(SiteAuthError::Unavailable));
    EXPECT_EQ(resultOf(std::move(leaving)), std::nullopt);
    EXPECT_EQ(site.revoked.last(), spent);
    site.refreshStatus = 200;

    // A refreshed session that the keyring refuses is not handed out until it is written.
    signIn();
    now = now.addSecs(900);
    keyring.refusesWrites = true;
    EXPECT_EQ(failureOf(auth->bearerToken(accountKey())), keychain);
    // The refresh has been made by now, but a second call fails as well: a token handed out before
    // the session is stored would be lost at a restart, the old refresh token being spent.
    EXPECT_EQ(failureOf(auth->bearerToken(accountKey())), keychain);
    EXPECT_TRUE(isBlocked());
    keyring.refusesWrites = false;
    EXPECT_EQ(token(), auth->session()->tokens->access);
    EXPECT_EQ(storedSession(), *auth->session());
    EXPECT_FALSE(isBlocked());
    EXPECT_EQ(auth->storageMessage(), "");
}

TEST_F(SiteAccountAuthTest, LeavesNoRefreshOfTheFormerSessionBehindASignIn)
{
    signIn();
    std::optional<QCoro::Task<QString>> overtaken;
    const SiteAccountAuth::Authorize refreshingMeanwhile = [&](const SiteOAuthConfiguration &configuration,
                                                               std::stop_token stop) {
        overtaken = auth->bearerToken(accountKey());
        return site.grant()(configuration, std::move(stop));
    };
    relaunch(refreshingMeanwhile);
    now = now.addSecs(900);
    site.holdsRefresh = true;
    QCoro::Task<> signing = auth->signIn();
    runUntil([&] { return !site.held.isEmpty(); });
    // The sign-in ends while the refresh is still held, so the answer released next belongs to a
    // session that has been replaced.
    resultOf(std::move(signing));
    site.release();
    EXPECT_EQ(failureOf(std::move(*overtaken)), "cancelled");
    // No failure is expected: a refresh left behind would make this sign-in `busy`.
    EXPECT_EQ(failureOf(auth->signIn()), "");

    // The new session refreshes its own tokens.
    const StoredSiteSession signedIn = *auth->session();
    now = now.addSecs(900);
    const int exchanges = site.count("/oauth-token.php");
    EXPECT_NE(token(), signedIn.tokens->access);
    EXPECT_EQ(site.count("/oauth-token.php"), exchanges + 1);
    EXPECT_EQ(storedSession(), *auth->session());
}

TEST_F(SiteAccountAuthTest, HandsOutNoTokenOfASessionThatASignInReplacedWhileTheKeyringWrote)
{
    signIn();
    // Kept now, because `accountKey()` follows the session and will give paul's.
    const QString claires = accountKey();

    // Every write waits until the test lets it through.
    QList<QByteArray> writes;
    QSet<qsizetype> released;
    Wakeup written;
    const SiteAccountAuth::Write heldWrite = [&](QByteArray session) -> QCoro::Task<> {
        writes.append(session);
        const qsizetype index = writes.size() - 1;
        // A wake may concern another write, so each one checks its own index again. The keyring
        // changes after that, in the order of release and not of arrival.
        while (!released.contains(index))
            co_await written.next();
        keyring.secrets[SiteCredentialVault::service][SiteCredentialVault::account] = QString::fromUtf8(session);
    };
    const auto release = [&](const QString &username) {
        for (qsizetype index = 0; index < writes.size(); ++index)
            if (StoredSiteSession::decode(writes[index]).user.username == username)
                released.insert(index);
        written.wake();
    };

    std::optional<QCoro::Task<QString>> overtaken;
    Wakeup browserDone;
    const SiteAccountAuth::Authorize refreshingMeanwhile = [&](const SiteOAuthConfiguration &configuration,
                                                               std::stop_token stop) -> QCoro::Task<SiteOAuthGrant> {
        overtaken = auth->bearerToken(claires);
        co_await browserDone.next(stop);
        co_return co_await site.grant()(configuration, stop);
    };
    // Built by hand, since `relaunch()` would use the keyring's own write.
    auth.reset();
    auth.emplace(SiteOAuthClient(site.configuration()), *preferences,
                 SiteAccountAuth::Storage{SiteAccountAuth::keyring(keyring).read, heldWrite}, refreshingMeanwhile,
                 [this] { return now; });
    resultOf(auth->load());

    // Claire's refresh comes back while paul signs in; his session reaches the keyring first.
    now = now.addSecs(900);
    site.holdsRefresh = true;
    QCoro::Task<> signing = auth->signIn();
    runUntil([&] { return !site.held.isEmpty(); });
    site.release();
    site.user = {8, "paul"};
    browserDone.wake();
    // One write is claire's refreshed session, the other paul's; both wait, so the test decides
    // which lands first.
    runUntil([&] { return writes.size() == 2; });
    release("paul");
    resultOf(std::move(signing));
    EXPECT_EQ(auth->user()->username, "paul");
    release("claire");
    // Her write goes through, but paul has the session by then, so the caller that waited for it
    // gets no token.
    EXPECT_EQ(failureOf(std::move(*overtaken)), "cancelled");
    EXPECT_EQ(auth->user()->username, "paul");
}
