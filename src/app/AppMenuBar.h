#pragma once

#include "app/AppContext.h"
#include "app/editor/EditorActions.h"

#include <QMenuBar>

class DocumentFlows;

/// The menus of one window. Every window has the same; what needs a document is disabled where there is none.
class AppMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit AppMenuBar(const AppContext &app, DocumentFlows *document = nullptr,
                        const std::optional<EditorActions> &actions = {});

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addFileItems(QMenu *menu);
    void fillRecentFiles(QMenu *menu);
    void addEditItems(QMenu *menu);
    void addHistoryItems(QMenu *menu);
    void addHelpItems(QMenu *menu);
    QAction *addWindowItem(QMenu *menu, const QString &title, AppWindow window);

    const AppContext &m_app;
    DocumentFlows *m_document;
};
