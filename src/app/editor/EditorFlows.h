#pragma once

#include "app/editor/DocumentFlows.h"
#include "app/editor/EditorActions.h"
#include "app/editor/EditorState.h"

/// What the menus, the toolbar and the sidebar of an editor window do to its scenario, and the sheets they open.
class EditorFlows : public QObject
{
    Q_OBJECT

public:
    EditorFlows(EditorState &state, DocumentFlows &document, const AppContext &app, QWidget *window);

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

    /// The account window while no account is known here, the sync sheet of the document while it has no record
    /// or belongs to the account, and otherwise why it cannot be synchronized from this account.
    void showAccountAndSync();

signals:
    void siteSearchRequested();

private:
    void showSync();
    void toggleAssistant();
    void replace(const Scenario &scenario);

    EditorState &m_state;
    DocumentFlows &m_document;
    const AppContext &m_app;
    QWidget *m_window;
};
