#pragma once

#include "core/ChangeNotifier.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/SecretStore.h"
#include "platform/SharedTask.h"
#include "site/account/SiteOAuthClient.h"
#include "site/account/StoredSiteSession.h"

#include <QUuid>

class Preferences;

/// The teacher's session with the account site: who is signed in, with which tokens. It signs in through the
/// browser and out with a revocation, hands out bearer tokens, refreshing them once for all callers, and writes
/// every change to the keyring, the only place that ever holds the tokens.
///
/// Work that waits is voided by `epoch`: a sign-in, a sign-out or the loss of the tokens renews it, and a result
/// that was asked for under an older one is dropped with a `CancellationError`.
class SiteAccountAuth : public ChangeNotifier
{
    Q_OBJECT

public:
    /// True while the keyring may hold tokens that must not be used again.
    static constexpr auto blockedKey = "site.session.requiresReconnection";

    /// An access token with this little time left is refreshed before it is handed out.
    static constexpr std::chrono::seconds refreshMargin{60};

    using Read = std::function<QCoro::Task<std::optional<QByteArray>>()>;
    using Write = std::function<QCoro::Task<>(QByteArray)>;
    using Authorize = std::function<QCoro::Task<SiteOAuthGrant>(SiteOAuthConfiguration, std::stop_token)>;

    struct Storage
    {
        Read read;
        Write write;
    };

    /// The session's item in the keyring, which must outlive the session.
    [[nodiscard]] static Storage keyring(SecretStore &secrets);

    /// The browser step, through the loopback receiver.
    [[nodiscard]] static Authorize browser(const Browser::Opener &openBrowser, const Clock &clock);

    /// Starts reading the stored session, when there is a site to sign in to; `load` tells when that is done.
    /// The preferences must outlive it.
    SiteAccountAuth(SiteOAuthClient client, Preferences &defaults, Storage storage, Authorize authorize,
                    Clock now = QDateTime::currentDateTimeUtc);

    /// Ends once the stored session has been read. Every operation waits for it first.
    [[nodiscard]] QCoro::Task<> load();

    /// The user of the session, also once signed out; none without a session.
    [[nodiscard]] const std::optional<SiteUser> &user() const { return m_user; }

    /// The session holds tokens whose refresh token had not expired when this was last worked out.
    [[nodiscard]] bool connected() const { return m_connected; }

    /// The last trouble with the keyring, for the account window; empty after a successful write.
    [[nodiscard]] const QString &storageMessage() const { return m_storageMessage; }

    [[nodiscard]] const std::optional<StoredSiteSession> &session() const { return m_session; }
    [[nodiscard]] const SiteOAuthClient &client() const { return m_client; }
    [[nodiscard]] bool signingIn() const { return m_signingIn; }

    /// Signs in through the browser; the new session replaces the old one, even of another user. Throws a
    /// `SiteAuthError`, a `SiteSyncError`, the transport's error or a `CancellationError`, and then leaves the
    /// previous session as it was, after revoking any token the failed attempt was given.
    [[nodiscard]] QCoro::Task<> signIn(std::stop_token stop = {});

    /// Takes the tokens away here at once, then revokes them on the site. Never throws: gives what the teacher
    /// should be told, or nothing when all went well.
    [[nodiscard]] QCoro::Task<std::optional<QString>> signOut();

    /// A client of the site's API for the account of `accountKey`, whose tokens come from here.
    [[nodiscard]] SiteSyncAPI api(const QString &accountKey);

    /// The access token of the account, refreshed first when it ends within `refreshMargin`.
    [[nodiscard]] QCoro::Task<QString> bearerToken(QString accountKey, std::stop_token stop = {});

    /// The site refused `token`: when it is the current access token of that account, and no refresh is
    /// running, the session loses its tokens. Nothing is sent to the site.
    void handleUnauthorized(const QString &token, const QString &accountKey);

signals:
    /// The browser has done its part: time to come back to the front.
    void authorized();

private:
    struct RefreshFlight
    {
        QUuid id;
        SharedTask<StoredSiteSession> task;
    };

    struct PendingWrite
    {
        StoredSiteSession session;
        int generation;
        SharedTask<bool> task;
    };

    QCoro::Task<> readStored(Read read);
    void adopt(const std::optional<QByteArray> &stored);
    void publish();
    void invalidate();
    void setBlocked(bool isBlocked);
    [[nodiscard]] bool isUsable(const SiteOAuthTokens &tokens) const;

    /// Writes the session to the keyring, joining a write of the same session that is under way. Gives the
    /// number of the write; a higher one means that something was written since.
    [[nodiscard]] QCoro::Task<int> persist(StoredSiteSession session);
    QCoro::Task<> persistQuietly(StoredSiteSession session);
    /// Writes the session that the keyring lacks; throws when the keyring refuses it or this goes meanwhile.
    QCoro::Task<> persistUnsaved();
    static QCoro::Task<bool> writeAndNote(QPointer<SiteAccountAuth> self, Write write, StoredSiteSession session,
                                          int generation);

    [[nodiscard]] QCoro::Task<QString> refreshedToken(std::stop_token stop);
    void leaveRefresh(const RefreshFlight &flight, const QUuid &startEpoch, const std::exception_ptr &failure);

    std::optional<SiteUser> m_user;
    bool m_connected = false;
    QString m_storageMessage;
    std::optional<StoredSiteSession> m_session;
    SiteOAuthClient m_client;
    Preferences &m_defaults;
    Write m_write;
    Authorize m_authorize;
    Clock m_now;
    QUuid m_epoch = QUuid::createUuid();
    bool m_signingIn = false;
    bool m_signingOut = false;
    bool m_needsPersistence = false;
    std::optional<RefreshFlight> m_refreshFlight;
    bool m_isLoaded = false;
    Wakeup m_loaded;
    int m_writeGeneration = 0;
    std::optional<PendingWrite> m_pendingWrite;
};
