/*
 * Joins the account session, the sync workspace built for its user, and the messages and busy
 * state the account window shows. The constructor starts a coroutine that waits for the stored
 * session, then builds the workspace; signing in builds a new one, while signing out keeps it and
 * clears the site's list. Coroutines here can outlive the model, so after waiting they test a
 * QPointer before touching members. The action set by connect and disconnect is the shared lock:
 * until it is Idle again, neither can start and networkAvailable stays false.
 */
#include "site/account/SiteAccountModel.h"

#include "site/account/SiteAuthError.h"
#include "site/account/SiteCachedIdentity.h"

namespace {

/// What the account window says of a failed sign-in: nothing when the teacher called it off.
std::optional<QString> describe(const std::exception_ptr &failure)
{
    // Handlers are tried in order, so SiteAuthError must precede its base UserError; otherwise a
    // Denied would be shown as a message.
    try {
        std::rethrow_exception(failure);
    } catch (const CancellationError &) {
        return std::nullopt;
    } catch (const SiteAuthError &error) {
        if (error.kind() == SiteAuthError::Denied)
            return std::nullopt;
        return error.message();
    } catch (const UserError &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

/// One refresh of the site's list, whose failure the next pass makes up for. The workspace lives until it ends,
/// even when a sign-in replaces it meanwhile.
QCoro::Task<> refreshIgnoringFailure(std::shared_ptr<SiteSyncWorkspace> workspace, std::stop_token stop)
{
    try {
        co_await workspace->refresh(std::move(stop));
    } catch (...) {
    }
}

}

SiteAccountModel::SiteAccountModel(std::unique_ptr<SiteAccountAuth> auth, Preferences &defaults,
                                   std::optional<QString> directory, Clock clock, Sleep sleep, QObject *parent)
    : ChangeNotifier(parent)
    , m_auth(std::move(auth))
    , m_defaults(defaults)
    , m_directory(std::move(directory))
    , m_clock(std::move(clock))
    , m_sleep(sleep ? std::move(sleep) : Sleep(sleepAcrossSuspend))
{
    // Qualified because this class's own connect() hides the one of QObject.
    QObject::connect(m_auth.get(), &ChangeNotifier::changed, this, &ChangeNotifier::changed);
    // The coroutine runs at once up to its first real wait, so it comes last, when all members are
    // set.
    start();
}

SiteAccountModel::~SiteAccountModel()
{
    m_lifetime.request_stop();
    m_connecting.request_stop();
}

QCoro::Task<> SiteAccountModel::load()
{
    // The flag is tested first, so a call made after loading returns without waiting for a wake
    // that will not come again.
    while (!m_isLoaded)
        co_await m_loaded.next();
}

QCoro::Task<> SiteAccountModel::start()
{
    const QPointer self(this);
    try {
        co_await m_auth->load();
    } catch (const CancellationError &) {
        co_return;
    }
    if (!self)
        co_return;
    // A build without a site has no account to remember, and shows none.
    if (m_auth->client().configuration().isConfigured()) {
        // The remembered user is read first, then replaced by the session's user if there is one;
        // it therefore counts only when the session names nobody.
        m_cachedUser = SiteCachedIdentity::read(m_defaults, issuer());
        if (m_auth->user())
            cache(*m_auth->user());
        try {
            activateLiveAccount();
        } catch (...) {
            // A failure ends up as a message and not as an exception, so the lines below still run
            // and the callers of load() are released.
            setMessage(describe(std::current_exception()));
        }
    }
    // Set before the wake, since a woken waiter tests it again and would otherwise go back to
    // waiting.
    m_isLoaded = true;
    m_loaded.wake();
    emit changed();
}

bool SiteAccountModel::networkAvailable() const
{
    if (m_action != Action::Idle || !m_workspace || !m_auth->connected())
        return false;
    const std::optional<StoredSiteSession> &session = m_auth->session();
    // The two can differ: if user B signs in but building B's workspace throws, A's workspace
    // stays, and B's tokens must not serve it.
    return session && session->accountKey() == m_workspace->account().key;
}

bool SiteAccountModel::busy() const
{
    return m_action != Action::Idle
           || (m_workspace && (m_workspace->refreshing() || !m_workspace->syncing().isEmpty()));
}

void SiteAccountModel::setRemovalHandler(SiteSyncWorkspace::RemovalHandler handler)
{
    m_removalHandler = std::move(handler);
    if (m_workspace)
        m_workspace->onRemovedFromSite = m_removalHandler;
}

std::optional<QCoro::Task<>> SiteAccountModel::connect()
{
    if (busy())
        return std::nullopt;
    // Set before the coroutine starts, so that a second call already finds the model busy.
    setAction(Action::Connecting);
    setMessage(std::nullopt);
    // A stop request cannot be withdrawn, so each sign-in needs a new source; with the old one, an
    // attempt after a cancelled one would stop immediately.
    m_connecting = {};
    return runConnect();
}

void SiteAccountModel::cancelConnect()
{
    if (m_action == Action::Connecting)
        m_connecting.request_stop();
}

std::optional<QCoro::Task<>> SiteAccountModel::disconnect()
{
    if (busy())
        return std::nullopt;
    setAction(Action::Disconnecting);
    setMessage(std::nullopt);
    return runDisconnect();
}

QCoro::Task<> SiteAccountModel::runConnect()
{
    const QPointer self(this);
    std::exception_ptr failure;
    try {
        co_await m_auth->signIn(m_connecting.get_token());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!failure) {
        if (m_auth->user())
            cache(*m_auth->user());
        // Even for the same account: a fresh workspace reads the store again.
        try {
            activateLiveAccount();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure)
        setMessage(describe(failure));
    // Reached after success and failure alike, or the model would stay busy for good. It comes
    // after the workspace is replaced, so the network opens only for the new one.
    setAction(Action::Idle);
}

QCoro::Task<> SiteAccountModel::runDisconnect()
{
    const QPointer self(this);
    const std::optional<QString> outcome = co_await m_auth->signOut();
    if (!self)
        co_return;
    setMessage(outcome);
    // The copies stay listed; only what the site said is forgotten.
    if (m_workspace)
        m_workspace->clearRemoteDesigns();
    setAction(Action::Idle);
}

void SiteAccountModel::startAutomaticRefresh(const Activations &activations)
{
    if (m_isRefreshingAutomatically)
        return;
    m_isRefreshingAutomatically = true;
    refreshLoop(QPointer(this), m_lifetime.get_token());
    if (activations)
        activations(this, [self = QPointer(this)] {
            if (self)
                self->refreshQuietly();
        });
}

QCoro::Task<> SiteAccountModel::refreshLoop(QPointer<SiteAccountModel> self, std::stop_token stop)
{
    try {
        co_await self->load();
    } catch (const CancellationError &) {
        co_return;
    }
    while (self && !stop.stop_requested()) {
        co_await self->refreshQuietly();
        if (!self)
            co_return;
        // Measured from the end of the refresh, so that a slow site is not asked again at once.
        const Sleep sleep = self->m_sleep;
        // The local copy of the sleep function outlives the model if that goes during the wait. A
        // cancellation needs no exit here, because the loop condition ends the loop.
        try {
            co_await sleep(refreshInterval, stop);
        } catch (const CancellationError &) {
        }
    }
}

QCoro::Task<> SiteAccountModel::refreshQuietly()
{
    // Without a workspace networkAvailable() is false, so the second test always has one to ask.
    if (!networkAvailable() || m_workspace->refreshing())
        return []() -> QCoro::Task<> { co_return; }();
    return refreshIgnoringFailure(m_workspace, m_lifetime.get_token());
}

void SiteAccountModel::cache(const SiteUser &user)
{
    m_cachedUser = user;
    SiteCachedIdentity::write(m_defaults, issuer(), user);
}

void SiteAccountModel::activateLiveAccount()
{
    const std::optional<SiteUser> user = m_auth->user() ? m_auth->user() : m_cachedUser;
    if (!user) {
        setWorkspace(nullptr);
        return;
    }
    const SiteSyncAccount account{SiteSyncAPI::accountKey(issuer(), user->id), user->username};
    SiteSyncAPI service = m_auth->api(account.key);
    SiteSyncDisk disk = m_directory ? SiteSyncDisk(*m_directory) : SiteSyncDisk::applicationSupport();
    auto workspace = std::make_shared<SiteSyncWorkspace>(account, std::move(service), std::move(disk), m_clock);
    workspace->onRemovedFromSite = m_removalHandler;
    // Everything that may throw while building comes before this line, which is how a failure
    // leaves the previous workspace in place.
    setWorkspace(std::move(workspace));
}

void SiteAccountModel::setWorkspace(std::shared_ptr<SiteSyncWorkspace> workspace)
{
    // A refresh under way can keep the old workspace alive after the swap, and its signals would
    // still reach this model.
    if (m_workspace)
        m_workspace->disconnect(this);
    m_workspace = std::move(workspace);
    if (m_workspace) {
        // What `busy` depends on.
        QObject::connect(m_workspace.get(), &SiteSyncWorkspace::refreshingChanged, this, &ChangeNotifier::changed);
        QObject::connect(m_workspace.get(), &SiteSyncWorkspace::syncingChanged, this, &ChangeNotifier::changed);
    }
    emit changed();
}

void SiteAccountModel::report(const std::exception_ptr &failure)
{
    // A silent failure leaves the current message standing, whereas runConnect clears it in that
    // case.
    if (std::optional<QString> text = describe(failure))
        setMessage(std::move(text));
}

void SiteAccountModel::setAction(Action action)
{
    m_action = action;
    emit changed();
}

void SiteAccountModel::setMessage(std::optional<QString> message)
{
    m_message = std::move(message);
    emit changed();
}

QUrl SiteAccountModel::issuer() const
{
    return m_auth->client().configuration().issuer;
}
