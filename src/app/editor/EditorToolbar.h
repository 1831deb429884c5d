#pragma once

#include "app/editor/EditorParts.h"

#include <QWidget>

class IconButton;
class QBoxLayout;

/// The row above the editor's panes: the document's name and figures, then its switches and buttons.
class EditorToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit EditorToolbar(const EditorParts &editor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addTitles();
    void addBoardItems();
    void addImportItems();
    void addAssistantItem();
    void addSharingItems();
    void addAccountItem();
    IconButton *addButton(const QString &title, const QString &icon, const QString &help,
                          const std::function<void()> &action);
    void disableWhileReadOnly(QWidget *item);

    const EditorParts &m_editor;
    QBoxLayout *m_row;
};
