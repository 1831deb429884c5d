#include "ui/PlainTextEdit.h"

#include "richtext/TextSelectionShift.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace {

/// More than a field shows at rest.
constexpr qsizetype longestRestingText = 2000;

QString withLineFeeds(QString text)
{
    return text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
}

}

PlainTextEdit::PlainTextEdit(const QString &label, const Binding<QString> &text, QWidget *parent)
    : QTextEdit(parent)
    , m_binding(text)
{
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setPlaceholderText(label);
    setAccessibleName(label);
    viewport()->setAutoFillBackground(false);
    text.observe(this, [this](const QString &value) { showText(value); });
    connect(this, &QTextEdit::textChanged, this, &PlainTextEdit::writeText);
}

QString PlainTextEdit::text() const
{
    return holdsBeginning() ? m_shown : withLineFeeds(document()->toRawText());
}

void PlainTextEdit::setResting(bool resting)
{
    if (std::exchange(m_resting, resting) == resting || m_shown.size() <= longestRestingText)
        return;
    fillDocument(m_shown);
}

bool PlainTextEdit::holdsBeginning() const
{
    return m_resting && m_shown.size() > longestRestingText;
}

void PlainTextEdit::fillDocument(const QString &text)
{
    const QScopedValueRollback showing(m_showing, true);
    setPlainText(holdsBeginning() ? text.first(longestRestingText) : text);
}

TextRange PlainTextEdit::selection() const
{
    const QTextCursor cursor = textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void PlainTextEdit::select(TextRange range)
{
    QTextCursor cursor(document());
    cursor.setPosition(int(range.start));
    cursor.setPosition(int(range.end()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool PlainTextEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && !isUndoRedoEnabled()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return false;
    }
    return QTextEdit::event(event);
}

/// Qt's own copy turns no-break spaces into spaces.
QMimeData *PlainTextEdit::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(withLineFeeds(textCursor().selectedText()));
    return data;
}

void PlainTextEdit::showText(const QString &newText)
{
    if (newText == m_shown)
        return;
    const TextRange selected = selection();
    const int scrolled = verticalScrollBar()->value();
    const QString previous = std::exchange(m_shown, newText);
    fillDocument(newText);
    m_shown = text();
    if (!holdsBeginning())
        select(TextSelectionShift::adjusted(selected, previous, m_shown));
    verticalScrollBar()->setValue(scrolled);
    emit textReplaced(previous, m_shown);
}

void PlainTextEdit::writeText()
{
    // A highlighter's new colours are announced as a change too.
    if (m_showing || text() == m_shown)
        return;
    const QString typed = text();
    emit textReplaced(std::exchange(m_shown, typed), typed);
    m_binding.set(typed);
    // The write may have been refused. The editor is in the middle of a key press, so not at once.
    if (m_binding.get() != typed)
        QMetaObject::invokeMethod(
            this, [this] { showText(m_binding.get()); }, Qt::QueuedConnection);
}
