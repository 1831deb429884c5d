#pragma once

#include "core/Binding.h"
#include "model/Scenario.h"
#include "model/SyncDocumentIdentity.h"
#include "site/sync/CollaborationSession.h"
#include "site/sync/SiteSyncRecord.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>
#include <stop_token>

class OpenDocument;
class SiteSyncWorkspace;

/// Keeps an open document in step with its synced record, for as long as it lives: every edit is staged into
/// the record at once, newer record content is merged into the document as one undoable step (its view state
/// kept), the document is read-only while the record is, the record is synchronized once the teacher has
/// paused, and the window's presence runs while the scenario is on the site.
///
/// A file that differs from its record when it is opened is refreshed when it only missed the record's news,
/// as the store's digest of what was last written to or staged from it shows. Any other content was edited
/// while the account was away: it is first kept as a copy of its own, so that no edit is lost.
class DocumentSyncObserver : public QObject
{
    Q_OBJECT

public:
    using Sleep = CollaborationSession::Sleep;
    using ErrorHandler = std::function<void(const QString &text)>;

    /// How long after the last edit the record is synchronized, and when co-editors share the scenario.
    static constexpr std::chrono::milliseconds aloneDelay{3000};
    static constexpr std::chrono::milliseconds sharedDelay{1000};

    /// `checkpoint` is the last content known to be both in the document and in the record: the window starts
    /// it at the document's scenario. `networkAvailable` says whether the site may be asked now. `onError`
    /// shows a failure to the teacher.
    DocumentSyncObserver(OpenDocument &document, Binding<Scenario> checkpoint, SiteSyncWorkspace &workspace,
                         CollaborationSession *collaboration, std::function<bool()> networkAvailable,
                         ErrorHandler onError, Sleep sleep = {}, QObject *parent = nullptr);

    /// Stops waiting and the presence, and makes the document editable again.
    ~DocumentSyncObserver() override;

    /// The document's link to its record, when it belongs to the workspace's account.
    [[nodiscard]] std::optional<SyncDocumentIdentity> identity() const;

    /// To be called when `networkAvailable` may have changed, so that the presence follows.
    void updatePresence();

private:
    struct PresenceTarget
    {
        std::optional<QUuid> record;
        std::optional<qint64> remote;
        bool online = false;
        bool operator==(const PresenceTarget &) const = default;
    };

    [[nodiscard]] std::optional<SiteSyncRecord> record() const;
    void appear();
    void stage();
    void updateReadOnly();
    void reconcile();
    void documentChanged();

    /// Writes content that came from the record into the document, as one step that can be undone.
    void take(const Scenario &content);
    void restartWait();
    [[nodiscard]] QCoro::Task<> wait(std::stop_token stop);
    [[nodiscard]] PresenceTarget presenceTarget() const;

    OpenDocument &m_document;
    Binding<Scenario> m_checkpoint;
    /// The account model may replace its workspace before the window drops this observer.
    QPointer<SiteSyncWorkspace> m_workspace;
    QPointer<CollaborationSession> m_collaboration;
    std::function<bool()> m_networkAvailable;
    ErrorHandler m_onError;
    Sleep m_sleep;

    Scenario m_shownScenario;
    /// Whether the document has met its record since this observer came: until it has, a difference between them
    /// is judged as on opening, so that edits made while the account was away are first kept as a copy.
    bool m_isSquared = false;
    std::optional<std::stop_source> m_wait;
    std::optional<std::stop_source> m_presence;
    PresenceTarget m_presenceTarget;
};
