#pragma once

#include "app/editor/EditorParts.h"
#include "assistant/AssistantModel.h"
#include "site/search/SiteSearchModel.h"
#include "site/sync/CollaborationSession.h"
#include "site/sync/views/CollaborationPresence.h"

#include <QMainWindow>

/// The window of one document: the start screen until the document is entered, then the studio.
class EditorView : public QMainWindow
{
    Q_OBJECT

public:
    EditorView(DocumentController::Document document, const AppContext &app);
    ~EditorView() override;

    [[nodiscard]] OpenDocument &document() const { return *m_document; }
    [[nodiscard]] EditorState &state() { return m_state; }

    /// Calls back once the window is closed, and never when the teacher keeps it open.
    void closeThen(const std::function<void()> &closed) { m_documentFlows.close(closed); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    [[nodiscard]] EditorContext makeContext(const AppContext &app);
    void showWelcome();
    void showStudio();
    void showTitle();
    void runOpeningFlows();

    const DocumentController::Document m_document;
    EditorState m_state;
    DocumentFlows m_documentFlows;
    EditorFlows m_flows;
    AssistantModel m_assistant;
    SiteSearchModel m_siteSearch;
    CollaborationSession m_collaboration;
    CollaborationPresence m_presence;
    const EditorParts m_parts;
};
