/*
 * Keeps one account's scenarios in step with the site. Operations change copies of records and
 * pass the new list to `commit`, which writes the store, if there is one, before it replaces
 * `m_records` and signals. `synchronize` uploads an unlinked record or runs `exchange`, which
 * downloads, merges, and then settles the record, leaves it in conflict or passes the result to
 * `send`. Other code can run during a `co_await`, so records are looked up again by id afterwards,
 * and `m_syncing` keeps two exchanges of one record apart.
 */
#include "site/sync/SiteSyncWorkspace.h"

#include "core/Uuid.h"
#include "document/ScenarioDocument.h"
#include "model/ScenarioMerge.h"
#include "platform/WhileAlive.h"
#include "site/sync/SiteShareRole.h"
#include "site/sync/SiteSyncError.h"

#include <QFile>
#include <QScopeGuard>

namespace {

/// How many times a save is sent in all, when other saves keep reaching the site first.
constexpr int saveAttempts = 3;

constexpr auto copySuffix = " — copie Mac";

constexpr auto viewer = "viewer";

/// Whether a merged scenario passes the gate of every document as it is, with nothing to repair.
bool isValid(const Scenario &scenario)
{
    // Reading the fields back either throws or gives a scenario that may differ because something
    // was repaired. Both count as invalid, so `exchange` records a conflict rather than send such
    // a merge.
    try {
        return Scenario::fromJSON(scenario.fields) == scenario;
    } catch (const UserError &) {
        return false;
    }
}

// The order of the arguments matters: `base` is the common ancestor against which both sides'
// changes are measured.
Scenario merged(const Scenario &base, const Scenario &local, const Scenario &remote)
{
    return ScenarioMerge::merge(base, local, remote, ScenarioMerge::ViewState::KeptLocal);
}

// An absent role compares unequal to the viewer's, so a design listed without one is treated as
// editable.
bool isViewer(const std::optional<QString> &role)
{
    return role == viewer;
}

}

/// Lists a record in `syncing` for as long as it lives.
class SiteSyncWorkspace::Syncing
{
public:
    Syncing(SiteSyncWorkspace *workspace, const QUuid &id)
        : m_workspace(workspace)
        , m_id(id)
    {
        workspace->m_syncing.insert(id);
        emit workspace->syncingChanged();
    }

    ~Syncing()
    {
        // The workspace may be destroyed while the coroutine that owns this object is suspended;
        // there is then no set left to clean.
        if (m_workspace) {
            m_workspace->m_syncing.remove(m_id);
            emit m_workspace->syncingChanged();
        }
    }

    // A second copy would take the id out of the set while the first still stands for a running
    // exchange.
    Q_DISABLE_COPY_MOVE(Syncing)

private:
    QPointer<SiteSyncWorkspace> m_workspace;
    QUuid m_id;
};

SiteSyncWorkspace::SiteSyncWorkspace(SiteSyncAccount account, SiteSyncAPI service, std::optional<SiteSyncDisk> disk,
                                     Clock clock, QObject *parent)
    : QObject(parent)
    , m_account(std::move(account))
    , m_service(std::move(service))
    , m_disk(std::move(disk))
    , m_clock(std::move(clock))
{
    // The key is read from the member because the `account` parameter has already been moved from.
    if (m_disk)
        m_records = m_disk->read(m_account.key);
}

std::optional<SiteSyncRecord> SiteSyncWorkspace::record(const QUuid &id) const
{
    const qsizetype index = indexOf(id);
    return index < 0 ? std::nullopt : std::optional(m_records[index]);
}

std::optional<SiteDesignSummary> SiteSyncWorkspace::summary(std::optional<qint64> designID) const
{
    // An empty `designID` equals no design's id, so a record that was never uploaded has no
    // summary.
    const auto found = std::find_if(m_remoteDesigns.begin(), m_remoteDesigns.end(),
                                    [&](const SiteDesignSummary &design) { return design.id == designID; });
    return found == m_remoteDesigns.end() ? std::nullopt : std::optional(*found);
}

qsizetype SiteSyncWorkspace::indexOf(const QUuid &id) const
{
    const auto found =
        std::find_if(m_records.begin(), m_records.end(), [&](const SiteSyncRecord &record) { return record.id == id; });
    return found == m_records.end() ? -1 : found - m_records.begin();
}

// The reference points into `m_records` and dies with the next `commit`, so callers copy what they
// need before changing anything or awaiting.
const SiteSyncRecord &SiteSyncWorkspace::existing(const QUuid &id) const
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        throw SiteSyncError(SiteSyncError::Missing);
    return m_records[index];
}

// The link, the revision and the base stay unset, which makes `synchronize` upload the record
// unless the caller fills them in, as `downloadToMac` does.
SiteSyncRecord SiteSyncWorkspace::newRecord(const Scenario &scenario) const
{
    return SiteSyncRecord{.id = QUuid::createUuid(), .local = scenario};
}

SiteSyncWorkspace::~SiteSyncWorkspace()
{
    // The site calls made with `m_lifetime`'s token learn here that they should stop; the one in
    // `refresh` follows its caller's token instead.
    m_lifetime.request_stop();
}

SyncDocumentIdentity SiteSyncWorkspace::identity(const QUuid &id) const
{
    return SyncDocumentIdentity{id, m_account.key};
}

void SiteSyncWorkspace::commit(QList<SiteSyncRecord> records, const QSet<QUuid> &changed)
{
    // When the write throws, `m_records` is still the old list and nothing has been signalled, so
    // memory does not run ahead of the store.
    if (m_disk)
        m_disk->write(m_account.key, records, changed);
    m_records = std::move(records);
    emit recordsChanged();
}

void SiteSyncWorkspace::replace(const SiteSyncRecord &record)
{
    QList<SiteSyncRecord> records = m_records;
    // The record must be in the list, since an index of -1 would be out of range. Callers get it
    // from `existing` or from an index they have checked.
    records[indexOf(record.id)] = record;
    commit(std::move(records), {record.id});
}

void SiteSyncWorkspace::setRemoteDesigns(QList<SiteDesignSummary> designs)
{
    m_remoteDesigns = std::move(designs);
    emit remoteDesignsChanged();
}

void SiteSyncWorkspace::clearRemoteDesigns()
{
    setRemoteDesigns({});
}

QCoro::Task<> SiteSyncWorkspace::refresh(std::stop_token stop)
{
    if (m_refreshing)
        co_return;
    m_refreshing = true;
    emit refreshingChanged();
    // Runs on every way out, errors and cancellation included; otherwise one failed request would
    // block all later refreshes. The pointer is guarded because the workspace may go during the
    // wait.
    const auto done = qScopeGuard([workspace = QPointer(this)] {
        if (workspace) {
            workspace->m_refreshing = false;
            emit workspace->refreshingChanged();
        }
    });

    // Only a link older than the request can be judged by its answer.
    QHash<QUuid, qint64> linked;
    for (const SiteSyncRecord &record : std::as_const(m_records))
        if (record.remoteID)
            linked.insert(record.id, *record.remoteID);
    QList<SiteDesignSummary> designs = co_await whileAlive(this, m_service.designs(stop));
    checkCancellation(stop);
    // Comes before the loop, because `summary` looks the designs up in this new list.
    setRemoteDesigns(std::move(designs));

    QList<SiteSyncRecord> records;
    QSet<QUuid> changed;
    QList<SyncDocumentIdentity> forgotten;
    for (SiteSyncRecord record : std::as_const(m_records)) {
        // A record linked to design 12 while the request was under way is not in `linked`: the
        // default 0 differs from 12, so its absence from the answer proves nothing. A record being
        // synchronized is left to its own exchange, and one already flagged as missing is not
        // judged again.
        const bool judged = record.remoteID && linked.value(record.id, 0) == *record.remoteID
                            && !m_syncing.contains(record.id) && !record.remoteMissing;
        const std::optional<SiteDesignSummary> listed = summary(record.remoteID);
        if (judged && !listed && !record.hasUnsentChanges() && !record.remoteConflict) {
            forgotten.append(identity(record.id));
            continue;
        }
        const SiteSyncRecord before = record;
        if (judged && !listed)
            record.remoteMissing = true;
        if (listed) {
            record.remoteMissing = false; // Shared again, for instance.
            // An editable record is stored with no value rather than with false.
            record.readOnly = isViewer(listed->role) ? std::optional(true) : std::nullopt;
        }
        // No value and false mean the same here. Without a real difference the original is
        // restored, so that a record not named in `changed` is exactly what the store holds.
        if (record.remoteMissing != before.remoteMissing
            || record.readOnly.value_or(false) != before.readOnly.value_or(false))
            changed.insert(record.id);
        else
            record = before;
        records.append(record);
    }
    if (changed.isEmpty() && forgotten.isEmpty())
        co_return;
    QStringList files;
    // One entry per forgotten record, in the same order, since the loop below pairs them by index.
    // It is empty without a store, where `workingFileURL` would throw.
    for (const SyncDocumentIdentity &gone : std::as_const(forgotten))
        files.append(m_disk ? workingFileURL(gone.id) : QString());
    commit(std::move(records), changed);
    // Files go only after the shorter list has been written: had the write failed, the records
    // would still need them. The handler comes last and may change the records, as the loop reads
    // only local lists.
    for (qsizetype index = 0; index < forgotten.size(); ++index) {
        if (!files[index].isEmpty())
            QFile::remove(files[index]);
        if (onRemovedFromSite)
            onRemovedFromSite(forgotten[index], files[index]);
    }
}

void SiteSyncWorkspace::stage(const SyncDocumentIdentity &identity, const Scenario &scenario,
                              const std::optional<Scenario> &previous)
{
    if (identity.accountKey != m_account.key)
        throw SiteSyncError(SiteSyncError::WrongAccount);
    SiteSyncRecord record = existing(identity.id);
    const QString digest = SiteSyncRecord::digest(scenario);
    // Tested before `previous`, so content that the record already holds is accepted even from a
    // document that is behind. Only the digest may then need updating.
    if (record.local == scenario) {
        if (record.fileDigest != digest) {
            record.fileDigest = digest;
            replace(record);
        }
        return;
    }
    // For example, a document that started from A stages C while a sync has brought the record to
    // B: the edit is refused, as it would overwrite B. Without a `previous`, no such check is
    // made.
    if (previous && *previous != record.local)
        throw SiteSyncError(SiteSyncError::LocalChanged);
    record.local = scenario;
    record.fileDigest = digest;
    replace(record);
}

QCoro::Task<> SiteSyncWorkspace::synchronize(QUuid id)
{
    if (m_syncing.contains(id))
        throw SiteSyncError(SiteSyncError::Busy);
    const std::optional<SiteSyncRecord> current = record(id);
    if (!current || current->remoteMissing)
        throw SiteSyncError(SiteSyncError::Missing);
    // Created only after the Busy check, because its destructor would otherwise remove the id
    // listed by the exchange already running.
    const Syncing syncing(this, id);
    if (!current->remoteID) {
        co_await upload(id);
        // Edits may remain after an upload, either staged during the wait or made since an earlier
        // upload whose answer was lost. Only then does the loop below follow.
        const std::optional<SiteSyncRecord> uploaded = record(id);
        if (!uploaded || !uploaded->remoteID || !uploaded->hasUnsentChanges())
            co_return;
    }
    for (int attempt = 1;; ++attempt) {
        if (co_await exchange(id) == Outcome::Done)
            co_return;
        // A `Retry` on the first or second attempt downloads and merges again; on the third it
        // becomes an error. The record keeps its edits and no `remoteConflict` is set, so a later
        // call can try again.
        if (attempt == saveAttempts)
            throw SiteSyncError(SiteSyncError::Conflict);
    }
}

QCoro::Task<> SiteSyncWorkspace::synchronizeAutomatically(QUuid id)
{
    if (indexOf(id) < 0)
        co_return;
    if (m_syncing.contains(id)) {
        m_queued.insert(id);
        co_return;
    }
    do {
        // Removed before the run and not after it, so that a request made during the run puts the
        // id back. Three such requests leave one entry and cause one more pass.
        m_queued.remove(id);
        const std::optional<SiteSyncRecord> current = record(id);
        // Checked on each pass, since the one before may have left the record in conflict, flagged
        // as missing or dropped.
        if (!current || current->remoteMissing || current->remoteConflict)
            co_return;
        try {
            co_await synchronize(id);
        } catch (const CancellationError &) {
            co_return; // The workspace may be gone.
        } catch (const std::exception &) {
            // The record's status tells the outcome.
        }
    } while (m_queued.contains(id));
}

/// The site makes one design of a record however many times its creation is sent. So an upload whose answer
/// was lost is sent again as it stands, and the site's answer is then the design as the first one made it: the
/// edits made since stay to be saved.
QCoro::Task<> SiteSyncWorkspace::upload(QUuid id)
{
    const Scenario sent = existing(id).local;
    const SiteDesign design = co_await whileAlive(this, m_service.create(id, sent, m_lifetime.get_token()));
    if (indexOf(id) < 0)
        co_return;
    // The design holds what was just sent, so `settle` can take it as the common version and keep
    // any edits staged during the wait.
    if (design.document == sent) {
        settle(id, design, sent, sent);
        co_return;
    }
    // Suppose A was uploaded, the answer was lost, and the record now holds B. The site answers
    // with A, so A becomes the base while `local` stays B, and the following `exchange` finds the
    // same revision and sends B.
    SiteSyncRecord record = existing(id);
    record.remoteID = design.id;
    record.revision = design.revision;
    record.base = design.document;
    record.lastSyncedAt = m_clock();
    replace(record);
}

QCoro::Task<SiteSyncWorkspace::Outcome> SiteSyncWorkspace::exchange(QUuid id)
{
    // The record must already be linked; `synchronize` uploads it first when it is not.
    const qint64 designID = *existing(id).remoteID;
    SiteDesign site;
    bool missing = false;
    try {
        site = co_await whileAlive(this, m_service.design(designID, m_lifetime.get_token()));
    } catch (const SiteSyncError &error) {
        // Only a missing design whose record is still here is handled below; other failures go to
        // the caller.
        if (error.which() != SiteSyncError::Missing || indexOf(id) < 0)
            throw;
        missing = true;
    }
    // `leave` drops a record without consulting `m_syncing`, so it can vanish during the download.
    // There is then nothing left to update.
    if (indexOf(id) < 0)
        co_return Outcome::Done;
    if (missing) {
        // As when the site's list no longer holds it: kept only for what it holds that the site has not.
        const SiteSyncRecord gone = existing(id);
        if (gone.hasUnsentChanges() || gone.remoteConflict) {
            // The flag is stored before the error is thrown, so the record shows its state even
            // when the caller ignores the error, as `synchronizeAutomatically` does.
            flagMissing(id);
            throw SiteSyncError(SiteSyncError::Missing);
        }
        forget(id);
        co_return Outcome::Done;
    }
    const SiteSyncRecord current = existing(id);
    const Scenario local = current.local;

    if (current.readOnly.value_or(false)) {
        // A viewer sends nothing: the site's version comes in, with the local view state alone kept.
        if (!current.base || ScenarioMerge::withoutViewState(local) != ScenarioMerge::withoutViewState(*current.base)) {
            setConflict(id, site, true);
            co_return Outcome::Done;
        }
        const Scenario adopted = merged(*current.base, local, site.document);
        settle(id, site, adopted, local);
        co_return Outcome::Done;
    }
    // With both at revision 7, say, nobody has saved since the last merge, so the local content
    // needs no merging and can be sent as it is.
    if (current.revision == site.revision) {
        if (!current.hasUnsentChanges()) {
            // Nothing is sent, but settling still clears an old conflict and updates the time of
            // the last sync.
            settle(id, site, local, local);
            co_return Outcome::Done;
        }
        co_return co_await send(id, site, local, local);
    }
    // With no common version, nothing tells which side changed what. Only identical contents can
    // be settled.
    if (!current.base) {
        if (local != site.document)
            setConflict(id, site, false);
        else
            settle(id, site, site.document, local);
        co_return Outcome::Done;
    }
    // A record without edits takes the site's version whole, view state included; only a changed
    // one goes through the merge.
    const Scenario result = local == *current.base ? site.document : merged(*current.base, local, site.document);
    if (!isValid(result)) {
        setConflict(id, site, false);
        co_return Outcome::Done;
    }
    // The site already has everything the merge produced, so a save would only create a needless
    // revision.
    if (result == site.document) {
        settle(id, site, site.document, local);
        co_return Outcome::Done;
    }
    co_return co_await send(id, site, result, local);
}

QCoro::Task<SiteSyncWorkspace::Outcome> SiteSyncWorkspace::send(QUuid id, SiteDesign site, Scenario sent,
                                                                Scenario localBefore)
{
    SiteDesignSummary saved;
    try {
        // The save names the revision that was downloaded. If the site has moved on since, it
        // answers with a conflict, and `Retry` makes `synchronize` start again from a new
        // download.
        saved = co_await whileAlive(this, m_service.save(site.id, site.revision, sent, m_lifetime.get_token()));
    } catch (const SiteSyncError &error) {
        if (error.which() == SiteSyncError::Conflict)
            co_return Outcome::Retry;
        if (error.which() != SiteSyncError::Forbidden)
            throw;
        // The teacher's role no longer lets these edits reach the site.
        if (indexOf(id) >= 0)
            setConflict(id, site, true);
        // Not an error for the caller: the record itself now carries the conflict.
        co_return Outcome::Done;
    }
    // The summary returned by the save supplies the new revision and `sent` the content, so no
    // second download is needed. `localBefore` is passed on because `sent` may be a merge that the
    // record never held.
    if (indexOf(id) >= 0)
        settle(id, SiteDesign{saved, sent}, sent, localBefore);
    co_return Outcome::Done;
}

/// The record now agrees with the site's `site` on `common`. What was staged since `localBefore` was read is
/// merged over it.
void SiteSyncWorkspace::settle(const QUuid &id, const SiteDesign &site, const Scenario &common,
                               const Scenario &localBefore)
{
    SiteSyncRecord record = existing(id);
    record.remoteID = site.id;
    record.revision = site.revision;
    // Suppose the exchange began from A and agreed on M. If the record still holds A, it becomes
    // M. If A2 was staged meanwhile, the changes from A to A2 are merged over M.
    record.local = record.local == localBefore ? common : merged(localBefore, record.local, common);
    // The base is what the site holds, not the new `local`, so edits staged during the exchange
    // still count as unsent.
    record.base = common;
    record.remoteConflict.reset();
    record.lastSyncedAt = m_clock();
    // `fileDigest` is left alone because the working file has not been rewritten. It still
    // describes the older content, which `keepEditsMadeAway` relies on.
    replace(record);
}

void SiteSyncWorkspace::setConflict(const QUuid &id, const SiteDesign &site, bool readOnly)
{
    SiteSyncRecord record = existing(id);
    // `local`, `base` and `revision` stay as they were. The site's version is only set aside, for
    // `keepBoth` or a later exchange to deal with.
    record.remoteConflict = site;
    // False means only that the conflict has another cause, so it does not clear a flag set
    // earlier.
    if (readOnly)
        record.readOnly = true;
    replace(record);
}

void SiteSyncWorkspace::flagMissing(const QUuid &id)
{
    SiteSyncRecord record = existing(id);
    record.remoteMissing = true;
    replace(record);
}

Scenario SiteSyncWorkspace::namedAsCopy(Scenario scenario)
{
    // An unnamed scenario gets the default title first, so the suffix never stands alone. Copying
    // a copy adds the suffix again.
    const QString name = scenario.name().isEmpty() ? QString(Scenario::untitled) : scenario.name();
    scenario.setMetaValue("name", name + copySuffix);
    return scenario;
}

SyncDocumentIdentity SiteSyncWorkspace::addLocal(const Scenario &scenario)
{
    const SiteSyncRecord record = newRecord(scenario);
    commit(m_records + QList{record}, {record.id});
    return identity(record.id);
}

std::optional<SiteSyncRecord> SiteSyncWorkspace::keepEditsMadeAway(const QUuid &id, const Scenario &fileContent)
{
    const SiteSyncRecord record = existing(id);
    // Say A was last written to the file and a sync then brought the record to B. A file still
    // holding A matches the digest and needs no copy, whereas one holding C matches neither and is
    // kept. A record without a digest matches only by content.
    if (fileContent == record.local || record.fileDigest == SiteSyncRecord::digest(fileContent))
        return std::nullopt;
    // `this->` is needed because the local variable `record` hides the method.
    return this->record(addLocal(namedAsCopy(fileContent)).id);
}

QString SiteSyncWorkspace::keptEditsNotice(const SiteSyncRecord &copy)
{
    return "Ce fichier a été modifié alors que votre compte n’était pas ouvert ; vos modifications sont gardées "
           "dans le scénario « "
           + copy.local.name() + " ».";
}

SiteSyncRecord SiteSyncWorkspace::copyDeleted(const QUuid &id)
{
    const qsizetype index = indexOf(id);
    if (m_syncing.contains(id) || index < 0 || !m_records[index].remoteMissing)
        throw SiteSyncError(SiteSyncError::InvalidResponse);
    // Unlike the copies made by `keepBoth`, this one keeps its title.
    const SiteSyncRecord copy = newRecord(m_records[index].local);
    commit(m_records + QList{copy}, {copy.id});
    return copy;
}

SiteSyncRecord SiteSyncWorkspace::keepBoth(const QUuid &id)
{
    const qsizetype index = indexOf(id);
    if (m_syncing.contains(id) || index < 0 || !m_records[index].remoteConflict)
        throw SiteSyncError(SiteSyncError::InvalidResponse);
    SiteSyncRecord record = m_records[index];
    const SiteDesign site = *record.remoteConflict;

    // Made before the record's own content is overwritten below, since the copy is what preserves
    // the local edits.
    const SiteSyncRecord copy = newRecord(namedAsCopy(record.local));

    record.local = site.document;
    record.base = site.document;
    record.revision = site.revision;
    record.remoteConflict.reset();
    record.lastSyncedAt = m_clock();
    QList<SiteSyncRecord> records = m_records;
    records[index] = record;
    records.append(copy);
    // Both records go into a single write. If it fails, the record is still in conflict with its
    // edits in place, and no half-done state remains.
    commit(std::move(records), {record.id, copy.id});
    return copy;
}

QCoro::Task<SiteSyncRecord> SiteSyncWorkspace::downloadToMac(qint64 designID)
{
    const auto holder = [this, designID]() -> std::optional<SiteSyncRecord> {
        for (const SiteSyncRecord &record : std::as_const(m_records))
            if (record.remoteID == designID)
                return record;
        return std::nullopt;
    };
    // A design must have a single record here, so an existing one is returned as it stands,
    // without being brought up to date.
    if (const std::optional<SiteSyncRecord> known = holder())
        co_return *known;
    const SiteDesign design = co_await whileAlive(this, m_service.design(designID, m_lifetime.get_token()));
    if (const std::optional<SiteSyncRecord> known = holder()) // Downloaded meanwhile by another request.
        co_return *known;

    SiteSyncRecord record = newRecord(design.document);
    record.remoteID = design.id;
    record.revision = design.revision;
    // With the base equal to `local`, the new record starts with nothing to send.
    record.base = design.document;
    record.lastSyncedAt = m_clock();
    const std::optional<SiteDesignSummary> listed = summary(designID);
    // The role that came with the design takes precedence over the list's; when neither gives one,
    // the record is editable.
    if (isViewer(design.role ? design.role : listed ? listed->role : std::nullopt))
        record.readOnly = true;
    commit(m_records + QList{record}, {record.id});
    co_return record;
}

QCoro::Task<> SiteSyncWorkspace::deleteRecord(QUuid id)
{
    if (m_syncing.contains(id))
        throw SiteSyncError(SiteSyncError::Busy);
    const SiteSyncRecord current = existing(id);
    if (current.remoteID && !current.remoteMissing) {
        if (!current.revision)
            throw SiteSyncError(SiteSyncError::InvalidResponse);
        {
            const Syncing syncing(this, id);
            // If the site refuses, the exception leaves through here and the record stays, so a
            // design cannot lose its local copy while it still exists on the site.
            co_await whileAlive(this,
                                m_service.deleteDesign(*current.remoteID, *current.revision, m_lifetime.get_token()));
        }
        QList<SiteDesignSummary> designs = m_remoteDesigns;
        designs.removeIf([&](const SiteDesignSummary &design) { return design.id == *current.remoteID; });
        // Listeners are told only when the list really held the design.
        if (designs.size() != m_remoteDesigns.size())
            setRemoteDesigns(std::move(designs));
    }
    // The record may have been dropped during the wait, and `dropLocally` needs one that exists.
    if (indexOf(id) >= 0)
        dropLocally(id);
}

void SiteSyncWorkspace::dropLocally(const QUuid &id)
{
    const QString file = m_disk ? workingFileURL(id) : QString();
    QList<SiteSyncRecord> records = m_records;
    records.removeAt(indexOf(id));
    // No remaining record has changed, so the set is empty; the shorter list alone conveys the
    // removal. `id` is not used after this, as it may refer to a record that the commit destroys.
    commit(std::move(records), {});
    if (!file.isEmpty())
        QFile::remove(file); // A document that stays is harmless: nothing refers to it any more.
}

// A record linked to the design is not touched here. The next refresh or synchronization finds the
// design gone, and forgets or flags the record.
QCoro::Task<> SiteSyncWorkspace::deleteRemote(SiteDesignSummary summary)
{
    co_await whileAlive(this, m_service.deleteDesign(summary.id, summary.revision, m_lifetime.get_token()));
    QList<SiteDesignSummary> designs = m_remoteDesigns;
    designs.removeIf([&](const SiteDesignSummary &design) { return design.id == summary.id; });
    setRemoteDesigns(std::move(designs));
}

QCoro::Task<> SiteSyncWorkspace::leave(qint64 designID, qint64 userID)
{
    // Ids start at 1, so 0 or less means there is no known user, and nothing is asked of the site.
    if (userID < 1)
        throw SiteSyncError(SiteSyncError::Unauthorized);
    co_await whileAlive(this, m_service.removeCollaborator(designID, userID, m_lifetime.get_token()));
    QList<SiteDesignSummary> designs = m_remoteDesigns;
    designs.removeIf([&](const SiteDesignSummary &design) { return design.id == designID; });
    setRemoteDesigns(std::move(designs));

    const auto linked = std::find_if(m_records.begin(), m_records.end(),
                                     [&](const SiteSyncRecord &record) { return record.remoteID == designID; });
    if (linked == m_records.end())
        co_return;
    // The record goes even when it holds unsent edits, unlike in `refresh`, which keeps such a
    // record and flags it.
    forget(linked->id);
}

void SiteSyncWorkspace::forget(QUuid id)
{
    // Worked out here as well as in `dropLocally` because the handler needs it. By then the file
    // has normally been deleted, and the path is empty without a store.
    const QString file = m_disk ? workingFileURL(id) : QString();
    dropLocally(id);
    if (onRemovedFromSite)
        onRemovedFromSite(identity(id), file);
}

QString SiteSyncWorkspace::workingFileURL(const QUuid &id) const
{
    if (!m_disk)
        throw SiteSyncError(SiteSyncError::Missing);
    // The path depends only on the account and the id, so renaming a scenario does not move its
    // file, and the path can be worked out whether or not the record exists.
    return m_disk->documentsFolder(m_account.key) + '/' + Uuid::text(id) + ".json";
}

QString SiteSyncWorkspace::workingFile(const QUuid &id)
{
    if (!m_disk)
        throw SiteSyncError(SiteSyncError::Missing);
    const Scenario local = existing(id).local;
    const QString path = workingFileURL(id);
    m_disk->writeDocument(m_account.key, path, ScenarioDocument::data(local, identity(id), false));
    try {
        // Noted only after the write has succeeded; a digest stored earlier could describe content
        // that the file never received.
        noteFileContent(id, local);
    } catch (const UserError &) {
        // Without the digest, the file would only be taken for one edited elsewhere, and kept as a copy.
    }
    return path;
}

void SiteSyncWorkspace::noteFileContent(const QUuid &id, const Scenario &scenario)
{
    const qsizetype index = indexOf(id);
    const QString digest = SiteSyncRecord::digest(scenario);
    // An unknown record is ignored here, whereas `stage` throws. An unchanged digest returns
    // early, which spares a store write and a `recordsChanged` signal.
    if (index < 0 || m_records[index].fileDigest == digest)
        return;
    SiteSyncRecord record = m_records[index];
    record.fileDigest = digest;
    replace(record);
}
