#pragma once

#include "app/editor/EditorParts.h"
#include "assistant/AssistantModel.h"
#include "site/account/DocumentSyncObserver.h"
#include "site/search/SiteSearchModel.h"
#include "site/sync/CollaborationSession.h"
#include "site/sync/views/CollaborationPresence.h"

#include <QMainWindow>

/// What decides whether a new scenario can be linked to the account; the link is tried whenever it changes.
struct UploadReadiness
{
    bool pending = false; ///< The document is new here, and linked to no record yet.
    bool connected = false;
    bool hasContent = false;

    bool operator==(const UploadReadiness &) const = default;
};

/// The window of one document: the start screen until the document is entered, then the studio.
class EditorView : public QMainWindow
{
    Q_OBJECT

public:
    EditorView(DocumentController::Document document, const AppContext &app);
    ~EditorView() override;

    [[nodiscard]] OpenDocument &document() const { return *m_document; }
    [[nodiscard]] EditorState &state() { return m_state; }

    /// In the window's message alert, which a new message replaces.
    void showMessage(const QString &text) { m_documentFlows.showMessage(text); }

    /// Calls back once the window is closed, and never when the teacher keeps it open.
    void closeThen(const std::function<void()> &closed) { m_documentFlows.close(closed); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    [[nodiscard]] EditorContext makeContext(const AppContext &app);
    void showWelcome();
    void showStudio();
    void showTitle();
    void runOpeningFlows();
    void followAccount(bool documentOnly = false);
    [[nodiscard]] UploadReadiness uploadReadiness() const;
    void followUploadReadiness(bool appeared = false);
    void linkNewScenarioToAccount();

    const DocumentController::Document m_document;
    EditorState m_state;
    DocumentFlows m_documentFlows;
    EditorFlows m_flows;
    AssistantModel m_assistant;
    SiteSearchModel m_siteSearch;
    CollaborationSession m_collaboration;
    CollaborationPresence m_presence;
    const Binding<bool> m_linkedToAccount = Binding<bool>::holding(false);
    const EditorParts m_parts;
    /// While the document belongs to the account's workspace; goes before the session that it runs.
    std::unique_ptr<DocumentSyncObserver> m_sync;
    QPointer<SiteSyncWorkspace> m_syncWorkspace;
    std::optional<UploadReadiness> m_uploadReadiness; ///< As the last link attempt found it.
};
