#pragma once

// The stand-in site, and workspaces of its users on real stores, for the tests of sync and presence.

#include "platform/Wakeup.h"
#include "site/sync/SiteSyncWorkspace.h"
#include "support/Awaiting.h"
#include "support/ScratchFolder.h"
#include "support/StandInSite.h"

/// The site's clock and the workspaces' one.
class SiteClock
{
public:
    [[nodiscard]] QDateTime now() const { return m_now; }
    void advance(std::chrono::seconds seconds) { m_now = m_now.addSecs(seconds.count()); }
    [[nodiscard]] Clock clock() const
    {
        return [this] { return m_now; };
    }

private:
    QDateTime m_now = QDateTime(QDate(2026, 1, 5), QTime(9, 30), Qt::UTC);
};

/// A user's access to the site, as the account session would give it: a token that a new sign-in replaces.
struct SiteAccess
{
    StandInSite *site = nullptr;
    qint64 userID = 0;
    QString token;
    int refusals = 0;

    /// Keeps the next request from leaving until `release` wakes.
    bool holdsNext = false;
    Wakeup release;

    void signIn() { token = site->signIn(userID).access; }
};

class SyncingSite
{
public:
    SyncingSite() { server.beTrusted(); }

    /// The client of the API for one user, who has signed in once for all their clients.
    [[nodiscard]] SiteSyncAPI api(qint64 userID)
    {
        std::shared_ptr<SiteAccess> &access = accesses[userID];
        if (!access) {
            access = std::make_shared<SiteAccess>();
            access->site = &site;
            access->userID = userID;
            access->signIn();
        }
        return SiteSyncAPI{
            site.apiBase(),
            {},
            // A copy: QCoro moves from a non-const lvalue that is given to co_return.
            [access = access]() -> QCoro::Task<QString> {
                if (std::exchange(access->holdsNext, false))
                    co_await access->release.next();
                co_return QString(access->token);
            },
            [access = access](QString) -> QCoro::Task<> {
                ++access->refusals;
                co_return;
            },
        };
    }

    [[nodiscard]] QString accountKey(qint64 userID) const { return SiteSyncAPI::accountKey(site.issuer(), userID); }

    /// A workspace of the user on the store in `folder`, as the account model builds it.
    [[nodiscard]] std::unique_ptr<SiteSyncWorkspace> workspace(qint64 userID, const ScratchFolder &folder)
    {
        const QString name = userID == alice ? "alice" : userID == bob ? "bob" : "chloe";
        return std::make_unique<SiteSyncWorkspace>(SiteSyncAccount{accountKey(userID), name}, api(userID),
                                                   SiteSyncDisk(folder.path("SiteSync")), clock.clock());
    }

    /// Gives the user a role on the owner's design.
    void share(qint64 design, qint64 owner, const QString &username, SiteShareRole role)
    {
        resultOf(api(owner).invite(design, username, role));
    }

    [[nodiscard]] int requestsTo(const QString &path) const
    {
        return int(server.requestedPaths().count("/api/v1/" + path));
    }

    SiteClock clock;
    LoopbackServer server;
    StandInSite site{server, clock.clock()};
    qint64 alice = site.addUser("alice", "alice@college.example");
    qint64 bob = site.addUser("bob", "bob@college.example");
    qint64 chloe = site.addUser("chloe", "chloe@college.example");
    QHash<qint64, std::shared_ptr<SiteAccess>> accesses;
};
