#pragma once

#include "richtext/MarkdownEditing.h"
#include "ui/PlainTextEdit.h"

#include <QPointer>

class MarkdownEditorController;
class SpellingMarks;

/// The writing pane of the Markdown editor: plain text, with the formatting keys, lists that go on by themselves
/// and spell checking. Whenever it appears it takes the focus, with the caret after the text.
class MarkdownTextView : public PlainTextEdit
{
    Q_OBJECT

public:
    MarkdownTextView(const QString &placeholder, const Binding<QString> &text, MarkdownEditorController *controller,
                     double fontSize, QWidget *parent = nullptr);

    /// One step of undo and one write. A read-only view refuses it.
    void apply(const MarkdownEditing::Edit &edit);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    [[nodiscard]] std::optional<MarkdownAction> actionOf(const QKeyEvent &event) const;
    void placeCaretAtEnd();

    QPointer<MarkdownEditorController> m_controller;
    SpellingMarks *m_spelling;
    bool m_caretToEnd = false; ///< Once the first frame is painted.
    bool m_caretAfterFilling = false;
    // The caret and the document as they were when the view appeared.
    int m_caretShown = 0;
    int m_revisionShown = 0;
};
