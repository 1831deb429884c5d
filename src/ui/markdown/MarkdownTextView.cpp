#include "ui/markdown/MarkdownTextView.h"

#include "ui/Keys.h"
#include "ui/StudioStyle.h"
#include "ui/markdown/MarkdownCommand.h"
#include "ui/markdown/MarkdownEditorController.h"
#include "ui/markdown/SpellingMarks.h"

#include <QAbstractTextDocumentLayout>
#include <QMenu>
#include <QTextBlock>

namespace {

/// Beyond this, laying out the whole text would hold up the sheet's first frame.
constexpr int laidOutAtOnce = 100'000;

}

MarkdownTextView::MarkdownTextView(const QString &placeholder, const Binding<QString> &text,
                                   MarkdownEditorController *controller, double fontSize, QWidget *parent)
    : PlainTextEdit(placeholder, text, parent)
    , m_controller(controller)
    , m_spelling(new SpellingMarks(this))
{
    setFont(StudioStyle::font(fontSize));
    // With the document's own margin of 4 and the writing pane's of 2 and 4, the text stands 14 from the pane's sides
    // and 10 from its top and bottom.
    setViewportMargins(8, 2, 8, 2);
    controller->setTextView(this);
    // A very long text given to the document in pieces moves its revision, which the teacher has not.
    connect(this, &PlainTextEdit::filled, this, [this] {
        if (textCursor().position() == m_caretShown)
            m_revisionShown = document()->revision();
        // After the key or click that may have finished the filling.
        if (std::exchange(m_caretAfterFilling, false))
            QTimer::singleShot(0, this, &MarkdownTextView::placeCaretAtEnd);
    });
}

void MarkdownTextView::apply(const MarkdownEditing::Edit &edit)
{
    if (isReadOnly())
        return;
    finishFilling();
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.setPosition(int(edit.range.start));
    cursor.setPosition(int(edit.range.end()), QTextCursor::KeepAnchor);
    cursor.insertText(edit.replacement);
    cursor.endEditBlock();
    select(edit.selection);
    ensureCursorVisible();
}

bool MarkdownTextView::event(QEvent *event)
{
    // Claims the key before any shortcut of the window can.
    if (event->type() == QEvent::ShortcutOverride && actionOf(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return PlainTextEdit::event(event);
}

void MarkdownTextView::showEvent(QShowEvent *event)
{
    PlainTextEdit::showEvent(event);
    if (event->spontaneous())
        return;
    setFocus();
    m_caretShown = textCursor().position();
    m_revisionShown = document()->revision();
    if (document()->characterCount() > laidOutAtOnce)
        m_caretToEnd = true;
    else
        placeCaretAtEnd();
}

/// Placing the caret lays out all the text before it: a long text is shown first, with its beginning.
void MarkdownTextView::paintEvent(QPaintEvent *event)
{
    PlainTextEdit::paintEvent(event);
    if (std::exchange(m_caretToEnd, false))
        QTimer::singleShot(0, this, &MarkdownTextView::placeCaretAtEnd);
}

void MarkdownTextView::placeCaretAtEnd()
{
    if (isFilling()) {
        m_caretAfterFilling = true;
        return;
    }
    // Unless the teacher has moved it or typed meanwhile.
    if (textCursor().position() == m_caretShown && document()->revision() == m_revisionShown)
        moveCursor(QTextCursor::End);
}

void MarkdownTextView::keyPressEvent(QKeyEvent *event)
{
    if (const auto action = actionOf(*event))
        m_controller->perform(*action);
    else if (!(m_controller && Keys::isPlainReturn(*event) && m_controller->continueList()))
        PlainTextEdit::keyPressEvent(event);
}

void MarkdownTextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAttribute(Qt::WA_WindowPropagation);
    menu->setPalette(palette());
    if (!isReadOnly()) {
        const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
        m_spelling->offerCorrections(*menu, (byMouse ? cursorForPosition(event->pos()) : textCursor()).position());
    }
    menu->popup(event->globalPos());
}

std::optional<MarkdownAction> MarkdownTextView::actionOf(const QKeyEvent &event) const
{
    return m_controller ? MarkdownCommand::matching(event) : std::nullopt;
}
