#pragma once

#include "site/sync/SiteSyncRecord.h"
#include "ui/Sheet.h"

#include <QPointer>

class Label;
class QHBoxLayout;
class QVBoxLayout;
class SiteSyncWorkspace;
class StatusMessage;

/// The review of one record whose last sync left a site version unmerged: both versions side by side, on
/// request, and the one way out, keeping both. The record takes the site's version and the teacher's own
/// becomes a new scenario of its own, waiting to be uploaded.
class SiteConflictContent : public QWidget
{
    Q_OBJECT

public:
    /// `onKept` receives the new copy once both versions have been kept.
    SiteConflictContent(SiteSyncRecord record, SiteSyncWorkspace &workspace,
                        std::function<void(const SiteSyncRecord &copy)> onKept, QWidget *parent = nullptr);

    /// Shows the record's current versions, keeping what the teacher opened and the last failure.
    void setRecord(const SiteSyncRecord &record);
    [[nodiscard]] const SiteSyncRecord &record() const { return m_record; }

    /// The text of a version: the whole scenario as JSON, keys sorted, slashes as they are. Empty when it
    /// cannot be written.
    [[nodiscard]] static QString versionText(const Scenario &scenario);

private:
    [[nodiscard]] static QWidget *version(const QString &title, const Scenario &scenario);
    void showVersions();
    void keepBoth();

    SiteSyncRecord m_record;
    QPointer<SiteSyncWorkspace> m_workspace;
    std::function<void(const SiteSyncRecord &)> m_onKept;
    Binding<bool> m_showJSON = Binding<bool>::holding(false);
    QWidget *m_versions;
    QHBoxLayout *m_columns;
    StatusMessage *m_error;
};

/// A sheet around the review of one record, which follows the workspace: once the record is gone or no
/// longer in conflict, only its title and its button remain.
class SiteConflictView : public Sheet
{
    Q_OBJECT

public:
    SiteConflictView(SiteSyncWorkspace &workspace, QUuid recordID, QWidget *opener);

private:
    void lookUp();

    QPointer<SiteSyncWorkspace> m_workspace;
    QUuid m_recordID;
    QVBoxLayout *m_column;
    QPointer<SiteConflictContent> m_content;
};
