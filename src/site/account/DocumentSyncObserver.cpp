/*
 * Compares three contents, the document's, the record's and the checkpoint they last shared,
 * whenever the document or the workspace signals a change. Until the two have met once, a
 * difference goes through stage; after that reconcile stages, takes or merges. A changed scenario
 * also restarts a wait that ends in a synchronization. Calls made here can signal back into this
 * object, so flags and checkpoint are set with nested calls in mind.
 */
#include "site/account/DocumentSyncObserver.h"

#include "document/OpenDocument.h"
#include "model/ScenarioMerge.h"
#include "platform/Wakeup.h"
#include "site/sync/SiteSyncError.h"
#include "site/sync/SiteSyncWorkspace.h"

#include <QScopeGuard>

namespace {

/// Runs on its own: neither a later edit nor closing the window stops a synchronization once started.
QCoro::Task<> synchronizeOnItsOwn(QPointer<SiteSyncWorkspace> workspace, QUuid id)
{
    if (workspace)
        co_await workspace->synchronizeAutomatically(id);
}

}

DocumentSyncObserver::DocumentSyncObserver(OpenDocument &document, Binding<Scenario> checkpoint,
                                           SiteSyncWorkspace &workspace, CollaborationSession *collaboration,
                                           std::function<bool()> networkAvailable, ErrorHandler onError, Sleep sleep,
                                           QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_checkpoint(std::move(checkpoint))
    , m_workspace(&workspace)
    , m_collaboration(collaboration)
    , m_networkAvailable(std::move(networkAvailable))
    , m_onError(std::move(onError))
    , m_sleep(sleep ? std::move(sleep) : Sleep(sleepFor))
    , m_shownScenario(document.scenario().get())
{
    connect(&document, &ChangeNotifier::changed, this, &DocumentSyncObserver::documentChanged);
    connect(&workspace, &SiteSyncWorkspace::recordsChanged, this, [this] {
        reconcile();
        updateReadOnly();
        updatePresence();
    });
    // Comes after the connections, so that record changes which it causes are already heard.
    appear();
}

DocumentSyncObserver::~DocumentSyncObserver()
{
    if (m_wait)
        m_wait->request_stop();
    if (m_presence)
        m_presence->request_stop();
    m_document.setReadOnly(false);
}

std::optional<SyncDocumentIdentity> DocumentSyncObserver::identity() const
{
    const std::optional<SyncDocumentIdentity> &identity = m_document.content().get().syncIdentity;
    // A result also tells that the workspace is alive, which record() relies on when it
    // dereferences the pointer.
    if (!m_workspace || !identity || identity->accountKey != m_workspace->account().key)
        return std::nullopt;
    return identity;
}

std::optional<SiteSyncRecord> DocumentSyncObserver::record() const
{
    const std::optional<SyncDocumentIdentity> linked = identity();
    return linked ? m_workspace->record(linked->id) : std::nullopt;
}

void DocumentSyncObserver::appear()
{
    const std::optional<SyncDocumentIdentity> &linked = m_document.content().get().syncIdentity;
    // Reads the raw link, because identity() returns nothing for another account and would hide
    // the mismatch.
    if (linked && m_workspace && linked->accountKey != m_workspace->account().key)
        m_onError(SiteSyncError(SiteSyncError::WrongAccount).message());
    stage();
    updateReadOnly();
    restartWait();
    updatePresence();
}

void DocumentSyncObserver::stage()
{
    const std::optional<SyncDocumentIdentity> linked = identity();
    const std::optional<SiteSyncRecord> record = this->record();
    if (!record)
        return;
    const Scenario scenario = m_document.scenario().get();
    try {
        if (scenario != record->local) {
            // The record's content replaces the file's, unless the file only missed the record's news. The copy's
            // publication comes back to `reconcile`, which must find the document squared by then.
            m_isSquared = true;
            // If keeping the copy throws, the flag falls back to false and the next change is
            // judged as on opening again.
            auto unsquared = qScopeGuard([this] { m_isSquared = false; });
            if (const std::optional<SiteSyncRecord> copy = m_workspace->keepEditsMadeAway(linked->id, scenario))
                m_onError(SiteSyncWorkspace::keptEditsNotice(*copy));
            unsquared.dismiss();
            // The checkpoint and the document move only once the copy is kept, since take
            // overwrites the edits.
            m_checkpoint.set(record->local);
            take(record->local);
            m_workspace->noteFileContent(linked->id, record->local);
            return;
        }
        // Set before the call, so that a signal raised within it is compared in reconcile and does
        // not stage again.
        m_isSquared = true;
        m_workspace->stage(*linked, scenario, m_checkpoint.get());
        m_checkpoint.set(scenario);
    } catch (const UserError &error) {
        m_onError(error.message());
    }
}

void DocumentSyncObserver::updateReadOnly()
{
    const std::optional<SiteSyncRecord> record = this->record();
    const bool readOnly = record && record->readOnly.value_or(false);
    if (m_document.isReadOnly() != readOnly)
        m_document.setReadOnly(readOnly);
}

// With checkpoint A: record A and document B stages B; record B and document A takes B; record B
// and document C merges both changes over A. Equal contents only move the checkpoint, which also
// ends nested calls.
void DocumentSyncObserver::reconcile()
{
    const std::optional<SyncDocumentIdentity> linked = identity();
    const std::optional<SiteSyncRecord> record = this->record();
    if (!record)
        return;
    if (!m_isSquared)
        return stage();
    const Scenario &recorded = record->local;
    const Scenario document = m_document.scenario().get();
    const Scenario checkpoint = m_checkpoint.get();
    if (recorded == document) {
        m_checkpoint.set(recorded);
        try {
            m_workspace->noteFileContent(linked->id, document);
        } catch (const UserError &) {
            // Only the digest is missing: the file will be taken for one edited elsewhere, and kept as a copy.
        }
        return;
    }
    if (recorded == checkpoint) {
        try {
            m_workspace->stage(*linked, document, checkpoint);
        } catch (const UserError &error) {
            // The checkpoint stays where it was, so the next reconcile sees the same local edit
            // and tries again.
            m_onError(error.message());
            return;
        }
        if (m_collaboration)
            m_collaboration->noteLocalChange(checkpoint, document);
        m_checkpoint.set(document);
        return;
    }
    const Scenario content = document == checkpoint ? recorded
                                                    : ScenarioMerge::merge(checkpoint, document, recorded,
                                                                           ScenarioMerge::ViewState::KeptLocal);
    // Moved before the document: after a merge, the reconcile that follows finds the record at the
    // checkpoint and stages what the document has beyond it. The other order would merge a second
    // time.
    m_checkpoint.set(recorded);
    take(content);
}

void DocumentSyncObserver::take(const Scenario &content)
{
    if (m_document.isReadOnly()) {
        // A viewer's copy refuses edits, not the owner's news; nor has it anything to undo.
        ScenarioDocument whole = m_document.content().get();
        whole.scenario = content;
        m_document.content().set(whole);
    } else {
        m_document.history().replace(content);
    }
}

void DocumentSyncObserver::documentChanged()
{
    const Scenario scenario = m_document.scenario().get();
    if (scenario != m_shownScenario) {
        // Set before reconcile, whose take can bring a nested signal that must be compared with
        // this scenario.
        m_shownScenario = scenario;
        reconcile();
        restartWait();
    }
    updatePresence();
}

void DocumentSyncObserver::restartWait()
{
    // A stopped source cannot be used again, so each wait gets a new one.
    if (m_wait)
        m_wait->request_stop();
    m_wait.emplace();
    (void)wait(m_wait->get_token());
}

QCoro::Task<> DocumentSyncObserver::wait(std::stop_token stop)
{
    const QPointer<DocumentSyncObserver> self(this);
    const std::optional<SyncDocumentIdentity> linked = identity();
    if (!record())
        co_return;
    const bool shared = m_collaboration && m_collaboration->shared();
    try {
        // Edits at 0 s and 2 s, made alone, synchronize once at 5 s: the second stops the first
        // wait and starts its own 3 s.
        co_await m_sleep(shared ? sharedDelay : aloneDelay, stop);
    } catch (const CancellationError &) {
        co_return;
    }
    // The observer may be gone after the sleep, and a stop can arrive just as the sleep ends
    // without an exception.
    if (!self || stop.stop_requested() || !m_workspace)
        co_return;
    // Read now, not when the edit was made.
    if (m_networkAvailable())
        (void)synchronizeOnItsOwn(m_workspace, linked->id);
}

DocumentSyncObserver::PresenceTarget DocumentSyncObserver::presenceTarget() const
{
    const std::optional<SyncDocumentIdentity> linked = identity();
    const std::optional<SiteSyncRecord> record = this->record();
    return {linked ? std::optional(linked->id) : std::nullopt, record ? record->remoteID : std::nullopt,
            m_networkAvailable()};
}

void DocumentSyncObserver::updatePresence()
{
    const PresenceTarget target = presenceTarget();
    // An unchanged target leaves the running presence alone. The source is set even when nothing
    // runs, which marks the target as dealt with.
    if (m_presence && target == m_presenceTarget)
        return;
    if (m_presence)
        m_presence->request_stop();
    m_presenceTarget = target;
    m_presence.emplace();
    if (!m_collaboration || !target.online || !target.record || !target.remote)
        return;
    (void)m_collaboration->run(m_workspace, *target.record, m_presence->get_token());
}
