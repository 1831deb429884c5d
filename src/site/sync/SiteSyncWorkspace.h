#pragma once

#include "model/SyncDocumentIdentity.h"
#include "platform/Clock.h"
#include "site/sync/SiteSyncAPI.h"
#include "site/sync/SiteSyncAccount.h"
#include "site/sync/SiteSyncDisk.h"

#include <QCoroTask>
#include <QObject>

/// The synced scenarios of one account: their records on this computer, the site's list, and every exchange
/// between the two. It lives on the main thread. Every change is written to the store before it is published.
///
/// A sync downloads the site's version, merges it into the record (the local side winning, its view state kept)
/// and saves the result with the revision it started from; a save that loses the race to another one starts
/// again. A record is left in conflict only when its edits cannot be merged or sent: no common version with
/// the site, a merge that is no valid scenario, or edits that the teacher's role no longer lets them send.
class SiteSyncWorkspace : public QObject
{
    Q_OBJECT

public:
    /// Called with a record dropped because its scenario left the site or the teacher left its share, and
    /// the address of its working document.
    using RemovalHandler = std::function<void(const SyncDocumentIdentity &identity, const QString &workingFile)>;

    /// Reads the account's records from the store, whose failure is thrown. Without a store, nothing is kept.
    SiteSyncWorkspace(SiteSyncAccount account, SiteSyncAPI service, std::optional<SiteSyncDisk> disk,
                      Clock clock = QDateTime::currentDateTimeUtc, QObject *parent = nullptr);
    /// Hangs up on the site: what it was asked meanwhile is tried again by the next synchronization.
    ~SiteSyncWorkspace() override;

    [[nodiscard]] const SiteSyncAccount &account() const { return m_account; }
    [[nodiscard]] const SiteSyncAPI &service() const { return m_service; }

    /// In the store's order; a record made here is added at the end.
    [[nodiscard]] const QList<SiteSyncRecord> &records() const { return m_records; }

    /// The site's designs, as its last answer listed them.
    [[nodiscard]] const QList<SiteDesignSummary> &remoteDesigns() const { return m_remoteDesigns; }

    /// The records being synchronized or deleted.
    [[nodiscard]] const QSet<QUuid> &syncing() const { return m_syncing; }

    [[nodiscard]] bool refreshing() const { return m_refreshing; }

    RemovalHandler onRemovedFromSite;

    [[nodiscard]] std::optional<SiteSyncRecord> record(const QUuid &id) const;
    [[nodiscard]] std::optional<SiteDesignSummary> summary(std::optional<qint64> designID) const;

    /// Brings the site's list up to date, and deals with the records whose designs it no longer holds:
    /// forgotten when they hold nothing unsent, flagged as deleted on the site otherwise. Returns at once
    /// while a refresh runs.
    [[nodiscard]] QCoro::Task<> refresh(std::stop_token stop = {});

    /// Forgets the site's list, as after signing out.
    void clearRemoteDesigns();

    /// Takes an edit of a linked document into its record. `previous` is what the document held when it last
    /// agreed with the record: when the record has changed since, the edit is refused.
    void stage(const SyncDocumentIdentity &identity, const Scenario &scenario, const std::optional<Scenario> &previous);

    /// Uploads a new record, or merges the site's newer version into the record and saves the result.
    [[nodiscard]] QCoro::Task<> synchronize(QUuid id);

    /// Like `synchronize`, without errors, for records that are neither in conflict nor deleted on the site.
    /// A request for a record that is being synchronized runs once more after it.
    [[nodiscard]] QCoro::Task<> synchronizeAutomatically(QUuid id);

    /// The scenario renamed as the copy that keeps edits beside their record: " — copie Mac" after its title.
    [[nodiscard]] static Scenario namedAsCopy(Scenario scenario);

    /// A new record, on this computer only.
    SyncDocumentIdentity addLocal(const Scenario &scenario);

    /// For a file of the record about to take the record's content: when the file holds neither that content nor
    /// what was last written to or staged from it, it was edited while the account was away, and those edits are
    /// first kept as a new record of their own, which is returned. A file that merely missed the record's news
    /// needs no copy.
    std::optional<SiteSyncRecord> keepEditsMadeAway(const QUuid &id, const Scenario &fileContent);

    /// What the teacher is told of such a copy.
    [[nodiscard]] static QString keptEditsNotice(const SiteSyncRecord &copy);

    /// An unlinked copy of a record deleted on the site, which stays.
    SiteSyncRecord copyDeleted(const QUuid &id);

    /// Resolves a conflict: the record takes the site's version, and its own becomes a new unlinked copy.
    SiteSyncRecord keepBoth(const QUuid &id);

    /// The record that holds a design of the site, downloaded when there is none yet.
    [[nodiscard]] QCoro::Task<SiteSyncRecord> downloadToMac(qint64 designID);

    /// Deletes a record, and its design on the site unless it is gone from there already.
    [[nodiscard]] QCoro::Task<> deleteRecord(QUuid id);

    /// Deletes a design on the site, unless it changed since the summary was listed.
    [[nodiscard]] QCoro::Task<> deleteRemote(SiteDesignSummary summary);

    /// Takes the user out of a design shared with them, and drops its record.
    [[nodiscard]] QCoro::Task<> leave(qint64 designID, qint64 userID);

    /// Where the record's working document is, written or not.
    [[nodiscard]] QString workingFileURL(const QUuid &id) const;

    /// Writes the record's working document, and returns its address.
    QString workingFile(const QUuid &id);

    /// Remembers what a file of the record now holds, as written there or read from it.
    void noteFileContent(const QUuid &id, const Scenario &scenario);

signals:
    void recordsChanged();
    void remoteDesignsChanged();
    void syncingChanged();
    void refreshingChanged();

private:
    class Syncing;
    enum class Outcome { Done, Retry };

    [[nodiscard]] qsizetype indexOf(const QUuid &id) const;
    [[nodiscard]] const SiteSyncRecord &existing(const QUuid &id) const;
    [[nodiscard]] SiteSyncRecord newRecord(const Scenario &scenario) const;

    /// Writes, then publishes. `changed` names the records whose content differs from the store's.
    void commit(QList<SiteSyncRecord> records, const QSet<QUuid> &changed);
    void replace(const SiteSyncRecord &record);
    void setRemoteDesigns(QList<SiteDesignSummary> designs);

    [[nodiscard]] QCoro::Task<> upload(QUuid id);
    [[nodiscard]] QCoro::Task<Outcome> exchange(QUuid id);
    [[nodiscard]] QCoro::Task<Outcome> send(QUuid id, SiteDesign site, Scenario sent, Scenario localBefore);
    void settle(const QUuid &id, const SiteDesign &site, const Scenario &common, const Scenario &localBefore);
    void setConflict(const QUuid &id, const SiteDesign &site, bool readOnly);
    void flagMissing(const QUuid &id);
    /// Takes the id by value: it may be a record's own, which the removal destroys.
    void forget(QUuid id);
    void dropLocally(const QUuid &id);
    [[nodiscard]] SyncDocumentIdentity identity(const QUuid &id) const;

    SiteSyncAccount m_account;
    SiteSyncAPI m_service;
    std::optional<SiteSyncDisk> m_disk;
    Clock m_clock;
    QList<SiteSyncRecord> m_records;
    QList<SiteDesignSummary> m_remoteDesigns;
    QSet<QUuid> m_syncing;
    QSet<QUuid> m_queued;
    bool m_refreshing = false;
    std::stop_source m_lifetime;
};
