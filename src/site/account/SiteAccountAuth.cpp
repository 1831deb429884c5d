/*
 * Holds the site session in memory, keeps the keyring's copy in step and hands out access tokens,
 * refreshed shortly before they expire. signIn, signOut and bearerToken first wait for the stored
 * session. Since they suspend and overlap, a resumed coroutine checks that the object still exists
 * and that m_epoch, renewed by sign-in, sign-out and invalidation, is the one it started with.
 * Callers share one refresh through m_refreshFlight, and m_writeGeneration tells which keyring
 * write is the latest. A flag in the preferences blocks the keyring's tokens while that copy may
 * lag behind.
 */
#include "site/account/SiteAccountAuth.h"

#include "core/Preferences.h"
#include "site/account/SiteAuthError.h"
#include "site/account/SiteBrowserAuthorization.h"
#include "site/account/SiteCredentialVault.h"
#include "site/sync/SiteSyncError.h"

#include <QScopeGuard>

namespace {

constexpr auto unreadable = "La session du site n’a pas pu être lue dans le Trousseau. Reconnectez-vous.";
constexpr auto keyringLagsBehind =
    "Les jetons sont désactivés sur ce Mac, mais le Trousseau n’a pas pu être mis à jour.";
constexpr auto revocationUnconfirmed =
    "Déconnexion effectuée sur ce Mac. La révocation distante n’a pas pu être confirmée ; vous pouvez retirer "
    "l’accès depuis votre profil sur le site.";

/// Revokes a token that nobody may use any more; the site not confirming changes nothing here.
QCoro::Task<> revokeQuietly(SiteOAuthClient client, QString refreshToken)
{
    try {
        co_await client.revoke(refreshToken);
    } catch (...) {
    }
}

/// The refresh itself, which touches no session: new tokens, then the user they belong to, who must be the same.
QCoro::Task<StoredSiteSession> refreshSession(SiteOAuthClient client, SiteOAuthTokens start, StoredSiteSession copy,
                                              Clock now)
{
    // The arguments are copies in the coroutine's frame, so the refresh can finish without the
    // account object.
    const SiteOAuthTokenResponse answer = co_await client.refresh(start.refresh);
    SiteOAuthTokens tokens;
    try {
        tokens = answer.tokens(now(), client.configuration());
    } catch (const UserError &) {
        // The old refresh token is spent by now, so an unusable answer leaves nothing to go on
        // with.
        throw SiteAuthError(SiteAuthError::Reconnect);
    }
    std::optional<SiteUser> user;
    try {
        user = co_await client.user(tokens.access);
    } catch (...) {
    }
    // New tokens are kept only for a confirmed user. A failed lookup asks to reconnect, another id
    // reports a changed identity, and both revoke the tokens just received.
    if (!user || user->id != copy.user.id) {
        co_await revokeQuietly(client, tokens.refresh);
        throw SiteAuthError(user ? SiteAuthError::IdentityChanged : SiteAuthError::Reconnect);
    }
    co_return StoredSiteSession{copy.issuer, *user, tokens};
}

/// Whether the failure shows that the tokens are worthless.
bool endsSession(const std::exception_ptr &failure)
{
    // Rethrowing is how an exception_ptr is sorted by type. Other failures, a cancellation among
    // them, keep the session, so that a later call can refresh again.
    try {
        std::rethrow_exception(failure);
    } catch (const SiteAuthError &error) {
        return error.kind() == SiteAuthError::Reconnect || error.kind() == SiteAuthError::IdentityChanged;
    } catch (const SiteSyncError &error) {
        return error.which() == SiteSyncError::Unauthorized;
    } catch (...) {
        return false;
    }
}

QCoro::Task<QString> tokenFor(QPointer<SiteAccountAuth> auth, QString accountKey)
{
    // The API object made by api() can outlive the account, so the pointer is checked at each
    // call.
    if (!auth)
        throw SiteAuthError(SiteAuthError::Reconnect);
    co_return co_await auth->bearerToken(accountKey);
}

QCoro::Task<> refusedFor(QPointer<SiteAccountAuth> auth, QString accountKey, QString token)
{
    if (auth)
        auth->handleUnauthorized(token, accountKey);
    co_return;
}

}

SiteAccountAuth::Storage SiteAccountAuth::keyring(SecretStore &secrets)
{
    // Both functions hold a reference: the store must outlive whatever keeps them.
    return {[&secrets] { return SiteCredentialVault::read(secrets); },
            [&secrets](QByteArray session) { return SiteCredentialVault::write(secrets, std::move(session)); }};
}

SiteAccountAuth::Authorize SiteAccountAuth::browser(const Browser::Opener &openBrowser, const Clock &clock)
{
    return [openBrowser, clock](SiteOAuthConfiguration configuration, std::stop_token stop) {
        return SiteBrowserAuthorization::authorize(std::move(configuration), openBrowser, clock, std::move(stop));
    };
}

// The read starts here without being awaited; load() is how others wait for its end.
SiteAccountAuth::SiteAccountAuth(SiteOAuthClient client, Preferences &defaults, Storage storage, Authorize authorize,
                                 Clock now)
    : m_client(std::move(client))
    , m_defaults(defaults)
    , m_write(std::move(storage.write))
    , m_authorize(std::move(authorize))
    , m_now(std::move(now))
{
    // Without a site there can be no session of it, and no reason to have the keyring unlocked.
    if (m_client.configuration().isConfigured())
        readStored(std::move(storage.read));
    else
        m_isLoaded = true;
}

QCoro::Task<> SiteAccountAuth::load()
{
    while (!m_isLoaded)
        co_await m_loaded.next();
}

QCoro::Task<> SiteAccountAuth::readStored(Read read)
{
    const QPointer self(this);
    std::optional<QByteArray> stored;
    bool isRead = true;
    try {
        stored = co_await read();
    } catch (...) {
        isRead = false;
    }
    if (!self)
        co_return;
    if (isRead)
        adopt(stored);
    else
        m_storageMessage = unreadable;
    // Set even after a failed read, or load() would go on waiting, and before the wake, because
    // those who wake test it again. The session is adopted earlier still, so they find it in
    // place.
    m_isLoaded = true;
    m_loaded.wake();
    publish();
}

/// Nothing is written back: the item and the flag keep their values until the next change.
void SiteAccountAuth::adopt(const std::optional<QByteArray> &stored)
{
    if (!stored)
        return;
    std::optional<StoredSiteSession> session;
    try {
        session = StoredSiteSession::decode(*stored);
    } catch (const UserError &) {
    }
    if (!session || !session->isAcceptable(m_client.configuration())) {
        m_storageMessage = unreadable;
        return;
    }
    // A set flag means that the keyring may hold tokens given up here. Only the tokens go: the
    // user stays known, but not connected.
    if (session->tokens && (m_defaults.value(blockedKey).toBool() || !isUsable(*session->tokens)))
        session->tokens.reset();
    m_session = session;
}

bool SiteAccountAuth::isUsable(const SiteOAuthTokens &tokens) const
{
    // The refresh token decides: an expired access token can still be renewed.
    return tokens.refreshExpiresAt > m_now();
}

/// Told each time, changed or not.
void SiteAccountAuth::publish()
{
    m_user = m_session ? std::optional(m_session->user) : std::nullopt;
    m_connected = m_session && m_session->tokens && isUsable(*m_session->tokens);
    emit changed();
}

void SiteAccountAuth::setBlocked(bool isBlocked)
{
    m_defaults.setValue(blockedKey, isBlocked);
}

QCoro::Task<int> SiteAccountAuth::persist(StoredSiteSession session)
{
    // Joins a write of the same session that is still running. One that has ended is not joined,
    // so a retry after a failure writes again.
    if (!m_pendingWrite || m_pendingWrite->session != session || m_pendingWrite->task.hasEnded()) {
        const int generation = ++m_writeGeneration;
        m_pendingWrite.emplace(session, generation, SharedTask(writeAndNote(this, m_write, session, generation)));
    }
    // A copy, because another call may replace the member during the wait.
    const PendingWrite pending = *m_pendingWrite;
    co_await pending.task.wait();
    co_return pending.generation;
}

/// Only the latest write may say that the keyring matches the memory.
QCoro::Task<bool> SiteAccountAuth::writeAndNote(QPointer<SiteAccountAuth> self, Write write, StoredSiteSession session,
                                                int generation)
{
    // Works through self and its own copies, so the write completes even if the account object
    // goes away.
    bool isWritten = true;
    try {
        co_await write(session.encode());
    } catch (...) {
        isWritten = false;
    }
    if (self) {
        // A failure sets the flag at any generation; a success clears it only as the latest. If
        // write 2 fails and write 1 then succeeds, the flag stays set. After a sign-out, success
        // may clear it because the keyring then holds no tokens.
        if (!isWritten || generation == self->m_writeGeneration)
            self->setBlocked(!isWritten);
        self->m_storageMessage = isWritten ? QString() : SiteAuthError::text(SiteAuthError::Keychain);
        emit self->changed();
    }
    if (!isWritten)
        throw SiteAuthError(SiteAuthError::Keychain);
    co_return true;
}

QCoro::Task<> SiteAccountAuth::persistUnsaved()
{
    const QPointer self(this);
    const StoredSiteSession unsaved = *m_session;
    try {
        co_await persist(unsaved);
    } catch (...) {
        throw SiteAuthError(SiteAuthError::Keychain);
    }
    if (!self)
        throw CancellationError();
    // If the session changed during the write, its tokens are still unsaved and the mark must
    // stay.
    if (m_session == unsaved)
        m_needsPersistence = false;
}

QCoro::Task<> SiteAccountAuth::persistQuietly(StoredSiteSession session)
{
    try {
        co_await persist(std::move(session));
    } catch (...) {
        // The flag and the storage message tell.
    }
}

QCoro::Task<> SiteAccountAuth::signIn(std::stop_token stop)
{
    if (!m_client.configuration().isConfigured())
        throw SiteAuthError(SiteAuthError::NoSite);
    co_await load();
    // Tested after the wait, since another operation may have begun meanwhile. Nothing suspends
    // between this test and setting the flag, so two sign-ins cannot both pass.
    if (m_signingIn || m_signingOut || m_refreshFlight)
        throw SiteAuthError(SiteAuthError::Busy);

    const QPointer self(this);
    m_signingIn = true;
    emit changed();
    const auto signing = qScopeGuard([self] {
        if (!self)
            return;
        self->m_signingIn = false;
        emit self->changed();
    });
    const QUuid epoch = m_epoch;
    // Local copies stay valid across suspensions, even for the revocation after the account object
    // is gone.
    const SiteOAuthClient client = m_client;
    const SiteOAuthConfiguration &site = client.configuration();
    const Clock now = m_now;

    // Holds tokens that the site has issued and no session owns yet; a failure revokes them.
    std::optional<SiteOAuthTokens> issued;
    std::optional<StoredSiteSession> previous;
    // Carried out of the handler because co_await is not allowed inside a catch block.
    std::exception_ptr failure;
    try {
        const SiteOAuthGrant grant = co_await m_authorize(site, stop);
        if (!self)
            throw CancellationError();
        emit authorized();
        checkCancellation(stop);
        const SiteOAuthTokenResponse answer = co_await client.exchange(grant);
        issued = answer.tokens(now(), site);
        const SiteUser user = co_await client.user(issued->access);
        checkCancellation(stop);
        // An invalidation during the requests changes the epoch and cancels this sign-in.
        if (!self || m_epoch != epoch)
            throw CancellationError();

        const StoredSiteSession fresh{site.issuer, user, issued};
        previous = m_session;
        // The keyring comes before the memory: if the write fails, the former session stays in
        // place and the new tokens are revoked.
        const int written = co_await persist(fresh);
        if (!self)
            throw CancellationError();
        m_epoch = QUuid::createUuid();
        // A refresh that started meanwhile belongs to the former session: its result is dropped with the epoch.
        m_refreshFlight.reset();
        m_session = fresh;
        // The session owns the tokens from here on, so a later failure must not revoke them.
        issued.reset();
        m_needsPersistence = false;
        publish();
        // Whatever was written meanwhile, for the old session, must not have the last word.
        if (written != m_writeGeneration)
            persistQuietly(fresh);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (issued)
            co_await revokeQuietly(client, issued->refresh);
        std::rethrow_exception(failure);
    }
    const QString newRefresh = m_session->tokens->refresh;
    // The former token is given up only now that its replacement is stored and in use.
    if (previous && previous->tokens && previous->tokens->refresh != newRefresh)
        co_await revokeQuietly(client, previous->tokens->refresh);
}

QCoro::Task<std::optional<QString>> SiteAccountAuth::signOut()
{
    const QPointer self(this);
    co_await load();
    if (m_signingIn || m_signingOut)
        co_return SiteAuthError::text(SiteAuthError::Busy);
    m_signingOut = true;
    emit changed();
    const auto signingOut = qScopeGuard([self] {
        if (!self)
            return;
        self->m_signingOut = false;
        emit self->changed();
    });

    const std::optional<RefreshFlight> flight = std::exchange(m_refreshFlight, std::nullopt);
    // Kept for the revocation below, as the tokens are about to leave the session.
    const std::optional<StoredSiteSession> copy = m_session;
    const SiteOAuthClient client = m_client;
    // All of this happens before the next suspension: no token is handed out while the keyring
    // writes, and the flag covers a keyring that still holds the old ones. It precedes persist,
    // whose success clears it.
    m_epoch = QUuid::createUuid();
    if (m_session)
        m_session->tokens.reset();
    m_needsPersistence = false;
    setBlocked(true);

    std::optional<QString> message;
    if (m_session) {
        try {
            co_await persist(*m_session);
        } catch (...) {
            message = keyringLagsBehind;
        }
        if (!self)
            co_return message;
    }
    publish();

    std::optional<QString> toRevoke = copy && copy->tokens ? std::optional(copy->tokens->refresh) : std::nullopt;
    if (flight) {
        // The refresh has spent the old refresh token: the one it got in exchange is the one to revoke.
        try {
            // If the refresh failed, the old token remains the one to revoke.
            const StoredSiteSession refreshed = co_await flight->task.wait();
            toRevoke = refreshed.tokens->refresh;
        } catch (...) {
        }
    }
    if (toRevoke) {
        try {
            co_await client.revoke(*toRevoke);
        } catch (...) {
            message = revocationUnconfirmed;
        }
    }
    co_return message;
}

SiteSyncAPI SiteAccountAuth::api(const QString &accountKey)
{
    const QPointer self(this);
    return m_client.api([self, accountKey] { return tokenFor(self, accountKey); },
                        [self, accountKey](QString token) { return refusedFor(self, accountKey, std::move(token)); });
}

QCoro::Task<QString> SiteAccountAuth::bearerToken(QString accountKey, std::stop_token stop)
{
    const QPointer self(this);
    co_await load();
    if (!self)
        throw CancellationError();
    if (m_signingOut || !m_session || m_session->accountKey() != accountKey)
        throw SiteSyncError(SiteSyncError::WrongAccount);
    if (!m_session->tokens || !isUsable(*m_session->tokens)) {
        invalidate();
        throw SiteAuthError(SiteAuthError::Reconnect);
    }
    if (m_needsPersistence) {
        // No token is handed out while the refreshed ones are missing from the keyring.
        co_await persistUnsaved();
        // Starts over, because the session may have changed during the write.
        co_return co_await bearerToken(accountKey, stop);
    }
    // A token that expires within the margin is already renewed, so that callers get one with some
    // time left.
    if (m_session->tokens->accessExpiresAt > m_now().addDuration(refreshMargin))
        co_return QString(m_session->tokens->access); // A copy: GCC 12 would move from the member.
    co_return co_await refreshedToken(stop);
}

/// Joins the refresh under way, or starts it; the first caller back applies its result.
QCoro::Task<QString> SiteAccountAuth::refreshedToken(std::stop_token stop)
{
    // Relies on the caller having just checked that the session has tokens, with no suspension in
    // between.
    const QPointer self(this);
    const QUuid startEpoch = m_epoch;
    const SiteOAuthTokens start = *m_session->tokens;
    if (!m_refreshFlight)
        m_refreshFlight.emplace(QUuid::createUuid(), SharedTask(refreshSession(m_client, start, *m_session, m_now)));
    // A copy, since another caller may reset the member during the wait.
    const RefreshFlight flight = *m_refreshFlight;

    std::exception_ptr failure;
    try {
        const StoredSiteSession refreshed = co_await flight.task.wait();
        if (!self || m_epoch != startEpoch || m_signingOut)
            throw CancellationError();
        // Callers A and B both start from refresh token R1. A returns first and stores R2; B then
        // finds R2 instead of R1 and does not apply the result again.
        if (m_session && m_session->tokens && m_session->tokens->refresh == start.refresh) {
            m_session = refreshed;
            // Set before the write: if the keyring fails, the session keeps its new tokens, and
            // the next bearerToken call must save them before it returns one.
            m_needsPersistence = true;
            publish();
        }
        if (m_needsPersistence && m_session) {
            co_await persistUnsaved();
            // A sign-in may have replaced the session while the keyring wrote, under another user even.
            if (m_epoch != startEpoch)
                throw CancellationError();
        }
        // The id is compared because a later refresh may have taken the place of this one.
        if (m_refreshFlight && m_refreshFlight->id == flight.id)
            m_refreshFlight.reset();
        checkCancellation(stop);
        if (!m_session || !m_session->tokens)
            throw SiteAuthError(SiteAuthError::Reconnect);
        co_return QString(m_session->tokens->access); // A copy: GCC 12 would move from the member.
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        leaveRefresh(flight, startEpoch, failure);
    std::rethrow_exception(failure);
}

/// A changed epoch means that whatever changed it has already reset the session.
void SiteAccountAuth::leaveRefresh(const RefreshFlight &flight, const QUuid &startEpoch,
                                   const std::exception_ptr &failure)
{
    if (m_epoch != startEpoch)
        return;
    if (m_refreshFlight && m_refreshFlight->id == flight.id)
        m_refreshFlight.reset();
    if (endsSession(failure))
        invalidate();
}

void SiteAccountAuth::handleUnauthorized(const QString &token, const QString &accountKey)
{
    // A late refusal of a token replaced since must not end the new session, and during a refresh
    // the outcome is left to that refresh.
    if (m_session && m_session->accountKey() == accountKey && m_session->tokens && m_session->tokens->access == token
        && !m_refreshFlight)
        invalidate();
}

/// Ends the session here, without a word to the site: the tokens are not revoked.
void SiteAccountAuth::invalidate()
{
    m_epoch = QUuid::createUuid();
    m_refreshFlight.reset();
    if (m_session)
        m_session->tokens.reset();
    m_needsPersistence = false;
    // Set before the write starts, because its success clears the flag; set afterwards, it could
    // block a keyring that is already up to date.
    setBlocked(true);
    // Not awaited: callers go on at once, and the write works on its own copy of the session.
    if (m_session)
        persistQuietly(*m_session);
    publish();
}
