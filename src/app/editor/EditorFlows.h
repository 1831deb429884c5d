#pragma once

#include "app/editor/DocumentFlows.h"
#include "app/editor/EditorActions.h"
#include "app/editor/EditorState.h"

class SiteAccountModel;

/// What the menus, the toolbar and the sidebar of an editor window do to its scenario, and the sheets they open.
class EditorFlows : public QObject
{
    Q_OBJECT

public:
    EditorFlows(EditorState &state, DocumentFlows &document, std::function<SiteAccountModel *()> account,
                QWidget *window);

    /// On the start screen, only the templates and the import do anything.
    [[nodiscard]] EditorActions actions();

    void addMoment();
    void confirmMomentDeletion(const QString &id);

    /// Asks first, unless the open scenario is still blank.
    void replaceOrConfirm(const Scenario &scenario);

    void showImport();
    void showModels();
    void showExport();
    /// Who has access to the scenario on the site; the sheet says why when there is nobody to show.
    void showShare();

signals:
    void siteSearchRequested();

private:
    void toggleAssistant();
    void replace(const Scenario &scenario);

    EditorState &m_state;
    DocumentFlows &m_document;
    std::function<SiteAccountModel *()> m_account;
    QWidget *m_window;
};
