#pragma once

#include "model/SyncDocumentIdentity.h"
#include "site/sync/SiteSyncAPI.h"
#include "ui/Sheet.h"

#include <QCoroTask>
#include <QPointer>

class Label;
class SiteAccountModel;
class SiteSyncWorkspace;
class StatusMessage;
class StudioButton;
class QVBoxLayout;

/// Who has access to a scenario on the site. Its owner invites someone by name or e-mail address as an editor
/// or a viewer, changes a role and takes an access away; anyone else sees the list and may leave the share.
/// A scenario that is not on the site, or an account that is signed out, is told plainly and offers nothing.
class ScenarioShareSheet : public Sheet
{
    Q_OBJECT

public:
    ScenarioShareSheet(const std::optional<SyncDocumentIdentity> &identity, SiteSyncWorkspace *workspace,
                       SiteAccountModel &account, QWidget *opener);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    /// The design that the document's record holds on the site, or why there is none to share.
    [[nodiscard]] std::variant<qint64, QString> designOf(const std::optional<SyncDocumentIdentity> &identity) const;

    void explain(const QString &text);
    /// Puts what the sheet shows in place of what it showed, and fits the sheet to it.
    void replaceContent(QWidget *content);
    QCoro::Task<> load();
    void showCollaborators(const QList<SiteCollaborator> &collaborators);
    [[nodiscard]] QWidget *row(const SiteCollaborator &collaborator, bool manages);
    [[nodiscard]] QWidget *invitation();
    [[nodiscard]] QWidget *leaving();

    /// What a refused change leaves on screen.
    enum class OnFailure {
        KeepInput, ///< What the teacher typed stays, to be corrected.
        ShowSite,  ///< The list is shown again as the site holds it.
    };

    /// Runs one change on the site, then shows the list again; a failure shows its text.
    QCoro::Task<> change(std::function<QCoro::Task<>(const SiteSyncAPI &)> request, OnFailure onFailure);
    QCoro::Task<> leave();
    void setWorking(bool working);
    /// The height that what is shown takes at the present width.
    [[nodiscard]] int neededHeight() const;
    /// Keeps the width and takes the height of what is shown, so that no empty band is left below it.
    void fitContent();

    QPointer<SiteSyncWorkspace> m_workspace;
    SiteAccountModel &m_account;
    std::optional<SiteSyncAPI> m_service;
    qint64 m_design = 0;
    qint64 m_me = 0;
    StudioButton *m_close;
    QVBoxLayout *m_body;
    QWidget *m_content = nullptr;
    StatusMessage *m_status;
    bool m_working = false;
};
