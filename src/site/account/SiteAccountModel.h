#pragma once

#include "platform/Clock.h"
#include "site/account/SiteAccountAuth.h"
#include "site/sync/SiteSyncWorkspace.h"

#include <chrono>
#include <memory>
#include <stop_token>

/// The teacher's account on the site, as the rest of the application sees it: the session, the live sync
/// workspace, what the account window shows while it works, and the loop that keeps the site's list fresh.
///
/// The workspace belongs to the signed-in user or, while the session holds no tokens, to the last user known
/// here, so that the synced copies stay listed and open offline. `networkAvailable` gates every exchange of sync
/// and co-editing with the site. `changed()` is told of every change of the model and of its session.
class SiteAccountModel : public ChangeNotifier
{
    Q_OBJECT

public:
    enum class Action { Idle, Connecting, Disconnecting };

    /// Lets the time pass, or throws a `CancellationError` as soon as `stop` is requested.
    using Sleep = std::function<QCoro::Task<>(std::chrono::milliseconds duration, std::stop_token stop)>;

    /// Calls `react` in the context's thread each time the application becomes active, until the context is gone.
    using Activations = std::function<void(QObject *context, std::function<void()> react)>;

    /// How long the refresh loop waits after each pass.
    static constexpr std::chrono::seconds refreshInterval{120};

    /// Takes the session, and waits for it to be read before it builds the workspace; `load` tells when that is
    /// done. Without `directory` the workspace keeps its records in the default store. The preferences must
    /// outlive the model.
    SiteAccountModel(std::unique_ptr<SiteAccountAuth> auth, Preferences &defaults,
                     std::optional<QString> directory = std::nullopt, Clock clock = QDateTime::currentDateTimeUtc,
                     Sleep sleep = {}, QObject *parent = nullptr);
    ~SiteAccountModel() override;

    /// Ends once the session has been read and the workspace built, or its failure shown.
    [[nodiscard]] QCoro::Task<> load();

    /// None while no user is known.
    [[nodiscard]] SiteSyncWorkspace *workspace() const { return m_workspace.get(); }
    [[nodiscard]] Action action() const { return m_action; }
    /// The last outcome to show in the account window.
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }
    [[nodiscard]] SiteAccountAuth &auth() const { return *m_auth; }
    /// The user whose synced copies stay listed while the session has none.
    [[nodiscard]] const std::optional<SiteUser> &cachedUser() const { return m_cachedUser; }

    /// Whether the site may be asked now: the model is idle, the session holds tokens and the workspace is
    /// its account's.
    [[nodiscard]] bool networkAvailable() const;

    /// The model signs in or out, or the workspace refreshes or synchronizes.
    [[nodiscard]] bool busy() const;

    /// Called with each record that a workspace drops because its scenario left the site.
    void setRemovalHandler(SiteSyncWorkspace::RemovalHandler handler);

    /// Signs in through the browser, then builds a workspace for that account. Nothing when busy.
    std::optional<QCoro::Task<>> connect();

    /// Signs out; the workspace and its copies stay, without the site's list. Nothing when busy.
    std::optional<QCoro::Task<>> disconnect();

    /// Calls off the sign-in that runs, which then ends without a message. Nothing otherwise.
    void cancelConnect();

    /// Tells the teacher what went wrong in an action of the account window; a cancellation is silent.
    void report(const std::exception_ptr &failure);

    /// The teacher has read the message.
    void dismissMessage() { setMessage(std::nullopt); }

    /// Refreshes the site's list now and every `refreshInterval`, and each time the application becomes active.
    /// A second call does nothing.
    void startAutomaticRefresh(const Activations &activations);

    /// Refreshes the site's list once, now, unless it is being refreshed or the site may not be asked. A failure
    /// is left to the next pass.
    QCoro::Task<> refreshQuietly();

private:
    QCoro::Task<> start();
    QCoro::Task<> runConnect();
    QCoro::Task<> runDisconnect();
    static QCoro::Task<> refreshLoop(QPointer<SiteAccountModel> self, std::stop_token stop);

    void cache(const SiteUser &user);
    /// Builds the workspace of the session's user, else of the cached one. Throws, and then keeps the previous.
    void activateLiveAccount();
    void setWorkspace(std::shared_ptr<SiteSyncWorkspace> workspace);
    void setAction(Action action);
    void setMessage(std::optional<QString> message);
    [[nodiscard]] QUrl issuer() const;

    std::shared_ptr<SiteSyncWorkspace> m_workspace;
    Action m_action = Action::Idle;
    std::optional<QString> m_message;
    std::unique_ptr<SiteAccountAuth> m_auth;
    Preferences &m_defaults;
    std::optional<QString> m_directory;
    Clock m_clock;
    Sleep m_sleep;
    std::optional<SiteUser> m_cachedUser;
    SiteSyncWorkspace::RemovalHandler m_removalHandler;
    bool m_isLoaded = false;
    Wakeup m_loaded;
    bool m_isRefreshingAutomatically = false;
    std::stop_source m_lifetime;
    std::stop_source m_connecting;
};
