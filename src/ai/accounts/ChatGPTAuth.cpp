/*
 * Manages the ChatGPT registrations held in the vault store: browser sign-in, choice of account,
 * token refresh and sign-out. Two pieces of shared state hold it together. `m_signingIn` keeps
 * sign-in and sign-out from overlapping, and blocks a change of account meanwhile.
 * `m_sessionVersion` rises with each of these operations, so that a token request begun earlier
 * ends in a cancellation instead of returning a token for the wrong session. Refreshes run apart
 * from their callers, with one entry per client identifier in `m_refreshes`.
 */
#include "ai/accounts/ChatGPTAuth.h"

#include "ai/clients/OAuthServiceError.h"
#include "core/Preferences.h"
#include "core/Uuid.h"
#include "model/ScenarioError.h"
#include "platform/OAuthLoopback.h"
#include "platform/WhileAlive.h"

#include <QScopeGuard>

namespace {

// A token with 60 seconds or less to live is refreshed first, so it does not run out on the way to
// the service.
constexpr std::chrono::seconds refreshMargin{60};
constexpr int unauthorizedStatus = 401;
constexpr auto hostIDKey = "ai.chatgpt.hostID";
constexpr auto hostIDPrefix = "urn:uuid:";

/// Whether a sign-in has given the registration tokens of its own since `refreshed` was read. Tokens that were
/// cleared meanwhile, because a request was refused with the old access token, give way to the new ones.
bool hasNewerTokens(const std::optional<ChatGPTCredential> &registration, const ChatGPTCredential &refreshed)
{
    // A missing registration counts as newer too, so a late refresh cannot bring it back.
    return !registration || (registration->info().connected && registration->accessToken != refreshed.accessToken);
}

}

ChatGPTAuth::ChatGPTAuth(const AIEnvironment &environment)
    : m_environment(environment)
    , m_client(environment.session, environment.clock)
    , m_store(CredentialStore(environment.secrets))
{
    connect(&m_store, &ChangeNotifier::changed, this, &ChangeNotifier::changed);
}

QList<ChatGPTAccountInfo> ChatGPTAuth::accounts() const
{
    QList<ChatGPTAccountInfo> summaries;
    for (const ChatGPTCredential &credential : m_store.vault().registrations)
        summaries.append(credential.info());
    return summaries;
}

std::optional<ChatGPTAccountInfo> ChatGPTAuth::activeAccount() const
{
    const std::optional<ChatGPTCredential> selected = m_store.vault().selected();
    return selected ? std::optional(selected->info()) : std::nullopt;
}

bool ChatGPTAuth::canUsePlan() const
{
    const std::optional<ChatGPTAccountInfo> active = activeAccount();
    return active && active->canUsePlan;
}

QCoro::Task<> ChatGPTAuth::load()
{
    try {
        // After a noted failure the keyring is left alone here; `reload` is the way to ask again.
        if (storageError().isEmpty())
            co_await m_store.load();
    } catch (const UserError &) {
        // The store has noted it.
    }
}

/// Keeps `signingIn` true for as long as the result lives.
auto ChatGPTAuth::beginSigning()
{
    // Tested and set with no wait in between, so two operations cannot both pass.
    if (m_signingIn)
        throw ScenarioError::invalid("Une connexion ChatGPT est déjà en cours.");
    m_signingIn = true;
    emit changed();
    // The guard lives in the caller's coroutine frame and resets the flag on return and on
    // exception alike. That frame may outlive this object, hence the `QPointer`.
    return qScopeGuard([self = QPointer(this)] {
        if (!self)
            return;
        self->m_signingIn = false;
        emit self->changed();
    });
}

QCoro::Task<> ChatGPTAuth::signIn(Account account, Consent consent, std::stop_token stop)
{
    const auto signing = beginSigning();
    co_await m_store.load();
    // An empty vault stands for a new account: it has neither a selected registration nor a
    // pending identifier, so the attempt starts without a client identifier.
    const ChatGPTVault known = account == Account::Saved ? m_store.vault() : ChatGPTVault();
    const std::optional<ChatGPTCredential> saved = known.selected();
    const std::optional<QString> idTokenHint = saved ? saved->idToken : std::nullopt;

    const ChatGPTDiscovery endpoints = co_await m_client.discovery(stop);
    ChatGPTSignInAttempt attempt{.hostID = hostID(), .clientID = saved ? saved->clientID : known.pendingClientID};
    const auto grant = co_await authorize(attempt, endpoints.authorizationEndpoint, idTokenHint, consent, stop);
    // Saved before the code is redeemed. If that step fails, the next attempt with
    // `Account::Saved` picks up this identifier instead of registering again. A keyring failure
    // does not stop the sign-in here.
    if (!saved) {
        const ChatGPTVaultStore::Edit remember = [&](ChatGPTVault &vault) { vault.pendingClientID = grant.clientID; };
        co_await m_store.update(remember, ChatGPTVaultStore::IfUnwritable::ChangeInMemory);
    }

    const ChatGPTCredential credential = co_await m_client.redeem(attempt, grant, endpoints, stop);
    // The teacher may have picked a different account in the browser. Storing it would put one
    // person's tokens under another's registration.
    if (saved && credential.subject != saved->subject)
        throw ScenarioError::invalid("Ce compte ne correspond pas à la connexion choisie. Utilisez « Autre compte ».");
    checkCancellation(stop);
    // One edit stores, selects and clears the pending identifier, so the vault does not show a
    // half-finished sign-in.
    const ChatGPTVaultStore::Edit select = [&](ChatGPTVault &vault) {
        vault.store(credential);
        vault.selectedClientID = credential.clientID;
        vault.pendingClientID.reset();
    };
    co_await m_store.update(select);
    // Raised only after the store has accepted the change. Callers still waiting in `bearerToken`
    // then get a cancellation.
    ++m_sessionVersion;
    emit signedIn();
}

/// The browser's part. The attempt gets its redirect URI and its expiry here.
QCoro::Task<ChatGPTSignInAttempt::Grant> ChatGPTAuth::authorize(ChatGPTSignInAttempt &attempt, QUrl endpoint,
                                                                std::optional<QString> idTokenHint, Consent consent,
                                                                std::stop_token stop)
{
    OAuthLoopback receiver;
    // The receiver must be listening before the page is built, because its address goes into the
    // authorization URL.
    attempt.redirectURI = receiver.start();
    attempt.expiresAt = m_environment.clock().addDuration(ChatGPTSignInAttempt::lifetime);
    const QUrl page = attempt.authorizationURL(endpoint, idTokenHint, consent);
    // Last chance to stop before a browser window opens.
    checkCancellation(stop);
    if (!m_environment.openBrowser(page))
        throw ScenarioError::invalid("Impossible d’ouvrir le navigateur pour connecter ChatGPT.");
    const QUrl callback = co_await whileAlive(this, receiver.waitForCallback(stop));
    // The attempt itself turns the callback into a grant, given the time now, against the expiry
    // set above.
    co_return attempt.callback(callback, m_environment.clock());
}

QCoro::Task<> ChatGPTAuth::selectAccount(QString clientID)
{
    if (m_signingIn)
        throw ScenarioError::invalid("Attendez la fin de la connexion ChatGPT en cours.");
    // An unknown identifier is ignored, so the selection does not point to a missing registration.
    if (!m_store.vault().registration(clientID))
        co_return;
    const ChatGPTVaultStore::Edit select = [&](ChatGPTVault &vault) { vault.selectedClientID = clientID; };
    co_await m_store.update(select);
    ++m_sessionVersion;
}

QCoro::Task<QString> ChatGPTAuth::bearerToken(std::stop_token stop)
{
    co_await m_store.load();
    if (!canUsePlan())
        throw ScenarioError::invalid(
            "Connectez ChatGPT et autorisez l’utilisation de votre abonnement dans les réglages.");
    // A copy, since the vault may change during the refresh. `canUsePlan` has just shown that a
    // registration is selected and has an access token, which makes both dereferences valid.
    const ChatGPTCredential credential = *m_store.vault().selected();
    // With a margin of 60 seconds, at 12:00:00 a token that expires at 12:01:01 is returned as it
    // is, and one that expires at 12:01:00 is refreshed.
    if (credential.expiresAt > m_environment.clock().addDuration(refreshMargin))
        co_return *credential.accessToken;

    checkCancellation(stop);
    // Read before the wait and compared after it. If the teacher changed account or signed out
    // meanwhile, the selected token would belong to another session.
    const int version = m_sessionVersion;
    co_await sharedRefresh(credential);
    if (version != m_sessionVersion || stop.stop_requested())
        throw CancellationError();
    // The refresh also replaces the scopes, so the right to use the plan may have gone.
    if (!canUsePlan())
        throw ScenarioError::invalid(
            "L’utilisation de votre abonnement ChatGPT n’est pas autorisée. Reconnectez-vous pour l’activer.");
    co_return *m_store.vault().selected()->accessToken;
}

/// Joins the refresh of this registration, or starts it.
QCoro::Task<> ChatGPTAuth::sharedRefresh(ChatGPTCredential credential)
{
    // Holding the shared pointer keeps `failure` readable after `runRefresh` has removed the entry
    // from the map.
    std::shared_ptr<Refresh> progress = m_refreshes.value(credential.clientID);
    if (!progress) {
        progress = std::make_shared<Refresh>();
        // Inserted before the start: a refresh that ends without waiting removes its own entry,
        // and a later insertion would leave a finished one behind.
        m_refreshes.insert(credential.clientID, progress);
        // Not awaited, so a caller that gives up does not stop the refresh that others share.
        runRefresh(credential, progress);
    }
    // `m_refreshEnded` serves the refreshes of all accounts, so a wake-up may concern another one;
    // each waiter looks at its own flag again.
    while (!progress->hasEnded)
        co_await m_refreshEnded.next();
    if (progress->failure)
        std::rethrow_exception(progress->failure);
}

QCoro::Task<> ChatGPTAuth::runRefresh(ChatGPTCredential credential, std::shared_ptr<Refresh> progress)
{
    const QPointer self(this);
    try {
        co_await renewTokens(credential);
    } catch (...) {
        // Kept for the waiters, each of which rethrows it from `sharedRefresh`.
        progress->failure = std::current_exception();
    }
    // The members below are gone if the object was destroyed during the wait.
    if (!self)
        co_return;
    // Flag and map are settled before the wake-up, so that waiters, `signOut` among them, find the
    // final state.
    progress->hasEnded = true;
    m_refreshes.remove(credential.clientID);
    m_refreshEnded.wake();
}

/// The service rotates refresh tokens, so the new ones are stored even when nobody waits for them any more.
QCoro::Task<> ChatGPTAuth::renewTokens(ChatGPTCredential credential)
{
    // Nothing can renew this registration, so its tokens go and the teacher has to sign in again.
    if (!credential.refreshToken) {
        co_await m_store.clearTokens(credential.clientID);
        throw ScenarioError::invalid("Votre connexion ChatGPT a expiré. Connectez-vous à nouveau.");
    }
    const int version = m_sessionVersion;
    std::exception_ptr refusal;
    try {
        const ChatGPTCredential renewed = co_await m_client.refresh(credential);
        const ChatGPTVaultStore::Edit replace = [&](ChatGPTVault &vault) {
            // Checked inside the edit, against the vault as it is at that moment. Tokens from a
            // sign-in made during the request win, and the exception leaves them in place.
            if (hasNewerTokens(vault.registration(credential.clientID), credential))
                throw CancellationError();
            vault.store(renewed);
        };
        // Kept in memory even when the keyring refuses: the old refresh token is spent.
        co_await m_store.update(replace, ChatGPTVaultStore::IfUnwritable::ChangeInMemory);
        co_return;
    } catch (const OAuthServiceError &error) {
        // Only a refusal that calls for a new sign-in may clear tokens. If the session changed
        // meanwhile, the refusal concerns an earlier state and is passed on without touching the
        // vault.
        if (!error.hasSignInRequiredCode() || version != m_sessionVersion)
            throw;
        // Carried out of the handler because `co_await` is not allowed inside a `catch` block.
        refusal = std::current_exception();
    }
    co_await m_store.clearTokens(credential.clientID);
    std::rethrow_exception(refusal);
}

QCoro::Task<std::optional<QString>> ChatGPTAuth::signOut(std::stop_token stop)
{
    const auto signing = beginSigning();
    const QPointer self(this);
    // Raised before the first wait, so a token request already under way cannot hand out a token
    // during the sign-out.
    ++m_sessionVersion;
    co_await m_store.load();
    // The refresh token to revoke is the newest.
    while (m_refreshes.contains(m_store.vault().selectedClientID.value_or("")))
        co_await m_refreshEnded.next();
    // Read after the loop, since a refresh that has just ended may have replaced the refresh
    // token.
    const std::optional<ChatGPTCredential> target = m_store.vault().selected();
    if (!target)
        co_return std::nullopt;

    std::optional<QString> notice;
    try {
        if (target->refreshToken)
            co_await m_client.revoke(target->clientID, *target->refreshToken, stop);
    } catch (const std::exception &) {
        // With the object gone there is no store left to clear, so the exception ends the
        // coroutine.
        if (!self)
            throw;
        notice =
            "Déconnexion locale effectuée. La révocation distante n’a pas été confirmée ; vous pouvez retirer l’accès dans les réglages ChatGPT.";
    }
    // Reached whether or not the service confirmed, so the local sign-out does not depend on the
    // network.
    co_await m_store.clearTokens(target->clientID);
    co_return notice;
}

void ChatGPTAuth::handleAPIError(const std::exception &error, const std::optional<QString> &clientID)
{
    const auto *refusal = dynamic_cast<const OAuthServiceError *>(&error);
    const std::optional<ChatGPTAccountInfo> active = activeAccount();
    // Other kinds of error say nothing about the tokens. An error from account A must not clear
    // account B when the teacher has switched since the request; without a `clientID` the active
    // account is assumed.
    if (!refusal || !active || (clientID && *clientID != active->id))
        return;
    // A keyring that refuses the change shows in `storageError`.
    if (refusal->status() == unauthorizedStatus || refusal->hasSignInRequiredCode())
        (void)m_store.clearTokens(active->id);
}

/// Names this installation to the sign-in service.
QString ChatGPTAuth::hostID() const
{
    Preferences &preferences = m_environment.preferences;
    // Created at first use and kept in the preferences. A stored value without the prefix is
    // replaced by a new one.
    if (!preferences.value(hostIDKey).toString().startsWith(hostIDPrefix))
        preferences.setValue(hostIDKey, hostIDPrefix + Uuid::fresh().toLower());
    return preferences.value(hostIDKey).toString();
}
