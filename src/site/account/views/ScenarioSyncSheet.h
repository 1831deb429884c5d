#pragma once

#include "document/ScenarioDocument.h"
#include "site/sync/SiteSyncRecord.h"
#include "ui/Sheet.h"

#include <QCoroTask>
#include <QPointer>

class Label;
class SiteConflictContent;
class SiteAccountModel;
class SiteSyncWorkspace;
class Spinner;
class StatusMessage;
class StudioButton;
class QVBoxLayout;

/// Where the teacher synchronizes the scenario of one window with the account site by hand. It says who is
/// signed in and where the scenario's record stands, and offers what fits: link and upload a scenario that has
/// no record yet, synchronize a linked one, keep a copy of one deleted on the site, or review a conflict.
///
/// A sync started here runs to its end even when the sheet or its window closes meanwhile; while it runs,
/// nothing in the sheet responds.
class ScenarioSyncSheet : public Sheet
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> openAccountWindow;
        /// Opens a record's scenario in a window of its own, or brings that window forward. Throws a `UserError`.
        std::function<void(const QUuid &id, SiteSyncWorkspace &workspace)> openRecord;
    };

    /// `document` is the window's document, written for what is no edit: the link to a new record, the content
    /// that a sync brought. The sheet closes when the account gives up `workspace`.
    ScenarioSyncSheet(Binding<ScenarioDocument> document, SiteSyncWorkspace &workspace, SiteAccountModel &account,
                      Actions actions, QWidget *opener);

    /// Refused while a sync started here runs.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    /// What the state section shows; it is built again only when this changes.
    struct Shape
    {
        enum class Kind { NotLinked, Conflict, DeletedOnSite, Linked } kind = Kind::NotLinked;
        QUuid record;
        bool operator==(const Shape &) const = default;
    };

    [[nodiscard]] static std::optional<SiteSyncRecord> recordOf(const ScenarioDocument &document,
                                                                const SiteSyncWorkspace &workspace);
    [[nodiscard]] std::optional<SiteSyncRecord> record() const;
    [[nodiscard]] static Shape shapeOf(const std::optional<SiteSyncRecord> &record);

    [[nodiscard]] QWidget *header();
    [[nodiscard]] QWidget *reconnectRow();
    [[nodiscard]] QWidget *syncRow();
    void buildState(const Shape &shape, const std::optional<SiteSyncRecord> &record);
    void refresh();
    void followAccount();

    void startSync();
    static QCoro::Task<> synchronize(QPointer<ScenarioSyncSheet> self, Binding<ScenarioDocument> document,
                                     QPointer<const QObject> documentAlive, QPointer<SiteSyncWorkspace> workspace);
    void keepCopy(const QUuid &id);
    void takeKept(const QUuid &reviewed, const SiteSyncRecord &copy);
    void openAndClose(const QUuid &id);
    void setBusy(bool busy);
    void setMessage(const QString &text);

    Binding<ScenarioDocument> m_document;
    QPointer<SiteSyncWorkspace> m_workspace;
    SiteAccountModel &m_account;
    Actions m_actions;
    bool m_busy = false;

    QWidget *m_content;
    Label *m_name;
    QVBoxLayout *m_stateRows;
    std::optional<Shape> m_shape;
    Label *m_status = nullptr;
    Label *m_lastSync = nullptr;
    SiteConflictContent *m_review = nullptr;
    StudioButton *m_sync = nullptr;
    Spinner *m_progress = nullptr;
    QWidget *m_reconnect;
    StatusMessage *m_message;
};
