#pragma once

#include "app/editor/EditorParts.h"

#include <QWidget>

class IconButton;
class QBoxLayout;

/// The row above the editor's panes: the document's name and figures, then its switches and buttons. Where the
/// window is too narrow for them all, the buttons at its end fold into a menu.
class EditorToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit EditorToolbar(const EditorParts &editor);

    /// As narrow as it can be with every group of buttons folded.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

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
    [[nodiscard]] QBoxLayout *beginGroup();
    [[nodiscard]] int widthOf(const QWidget *group) const;
    void fold();
    void showFolded();

    const EditorParts &m_editor;
    QBoxLayout *m_row;
    QBoxLayout *m_buttons;
    /// In the order in which they fold: from the end of the row.
    QList<QWidget *> m_groups;
    IconButton *m_more;
};
