#include "ui/PlainTextEdit.h"

#include "richtext/TextSelectionShift.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace {

/// More than a field shows at rest.
constexpr qsizetype longestRestingText = 2000;
/// A block of the document is laid out whole at each key, so a longer line is cut into blocks of about
/// `blockLength`, at spaces that the document holds as breaks between blocks.
constexpr qsizetype longestLine = 10'000;
constexpr qsizetype blockLength = 4'000;

QList<qsizetype> spacesBetweenBlocks(const QString &text)
{
    QList<qsizetype> spaces;
    for (qsizetype lineStart = 0; lineStart < text.size();) {
        qsizetype lineEnd = text.indexOf('\n', lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        for (qsizetype blockStart = lineStart; lineEnd - blockStart > longestLine;) {
            qsizetype space = text.lastIndexOf(' ', blockStart + blockLength);
            if (space <= blockStart)
                space = text.indexOf(' ', blockStart + blockLength);
            if (space < 0 || space >= lineEnd - blockLength)
                break;
            spaces.append(space);
            blockStart = space + 1;
        }
        lineStart = lineEnd + 1;
    }
    return spaces;
}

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
    connect(document(), &QTextDocument::contentsChange, this, &PlainTextEdit::moveBlockSpaces);
}

QString PlainTextEdit::text() const
{
    if (holdsBeginning())
        return m_shown;
    QString raw = document()->toRawText();
    for (const qsizetype space : m_blockSpaces) {
        if (space < raw.size() && raw[space] == QChar::ParagraphSeparator)
            raw[space] = ' ';
    }
    return withLineFeeds(raw);
}

void PlainTextEdit::setResting(bool resting)
{
    if (std::exchange(m_resting, resting) == resting || m_shown.size() <= longestRestingText)
        return;
    fillDocument(m_shown);
}

bool PlainTextEdit::holdsBeginning() const
{
    // Until the field is first shown, its font and width may still change, and each change would lay out a very
    // long text anew at once: after that, only what is in sight is laid out at once.
    return (m_resting && m_shown.size() > longestRestingText) || (m_hiddenSoFar && m_shown.size() > longestLine);
}

void PlainTextEdit::fillDocument(const QString &text)
{
    const QScopedValueRollback showing(m_showing, true);
    if (holdsBeginning()) {
        m_blockSpaces.clear();
        setPlainText(text.first(longestRestingText));
        return;
    }
    // The document folds CR LF, and the spaces are counted as it holds the text.
    const QString folded = text.contains('\r') ? QString(text).replace("\r\n", "\n") : text;
    m_blockSpaces = lineWrapMode() == NoWrap ? QList<qsizetype>() : spacesBetweenBlocks(folded);
    // The document's own undo would bring a deleted break back as a line break: the window's undo takes over.
    if (!m_blockSpaces.isEmpty() && isUndoRedoEnabled()) {
        setUndoRedoEnabled(false);
        m_undoLent = true;
    } else if (m_blockSpaces.isEmpty() && std::exchange(m_undoLent, false)) {
        setUndoRedoEnabled(true);
    }
    shapeOnlyWhereNeeded(!m_blockSpaces.isEmpty());
    if (m_blockSpaces.isEmpty()) {
        setPlainText(text);
        return;
    }
    QString blocks = folded;
    for (const qsizetype space : std::as_const(m_blockSpaces))
        blocks[space] = QChar::ParagraphSeparator;
    setPlainText(blocks);
}

/// Most of the time of laying out a very long text goes into shaping, which Latin letters do without.
void PlainTextEdit::shapeOnlyWhereNeeded(bool onlyWhereNeeded)
{
    QFont font = this->font();
    if (onlyWhereNeeded)
        font.setStyleStrategy(QFont::PreferNoShaping);
    if (document()->defaultFont() != font)
        document()->setDefaultFont(font);
}

void PlainTextEdit::moveBlockSpaces(int position, int removed, int added)
{
    // A change of formats alone, such as a highlighter's, leaves the document's revision as it was; a break typed or
    // pasted in place of a break between blocks does not, and is the user's own.
    const int revision = std::exchange(m_revision, document()->revision());
    if (m_showing || m_blockSpaces.isEmpty())
        return;
    QList<qsizetype> moved;
    for (const qsizetype space : std::as_const(m_blockSpaces)) {
        if (space < position)
            moved.append(space);
        else if (space >= position + removed)
            moved.append(space + added - removed);
        else if (revision == m_revision)
            moved.append(space);
    }
    m_blockSpaces = moved;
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

void PlainTextEdit::keyPressEvent(QKeyEvent *event)
{
    const bool forward = event->matches(QKeySequence::MoveToNextWord) || event->matches(QKeySequence::SelectNextWord);
    const bool backward =
        event->matches(QKeySequence::MoveToPreviousWord) || event->matches(QKeySequence::SelectPreviousWord);
    if ((forward || backward) && !m_blockSpaces.isEmpty())
        moveByWord(event, forward);
    else
        QTextEdit::keyPressEvent(event);
}

/// The document stops at each end of a block, where a word move should cross the space that the break stands for
/// as it crosses any other.
void PlainTextEdit::moveByWord(QKeyEvent *event, bool forward)
{
    const qsizetype from = textCursor().position();
    QTextEdit::keyPressEvent(event);
    QTextCursor cursor = textCursor();
    const auto anchor = event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const qsizetype to = cursor.position();
    if (forward) {
        qsizetype past = to;
        if (to > from && isBreakBetweenBlocks(to))
            past = to + 1;
        if (past > from && isBreakBetweenBlocks(past - 1))
            past = afterSpaces(past);
        cursor.setPosition(int(past), anchor);
    } else {
        const bool onlySpacesCrossed = to > 0 && isBreakBetweenBlocks(to - 1) && afterSpaces(to) >= from && to < from;
        const bool cutReached = to < from && isBreakBetweenBlocks(to);
        if (onlySpacesCrossed)
            cursor.setPosition(int(to - 1), anchor);
        if (onlySpacesCrossed || cutReached)
            cursor.movePosition(QTextCursor::PreviousWord, anchor);
    }
    setTextCursor(cursor);
}

bool PlainTextEdit::isBreakBetweenBlocks(qsizetype position) const
{
    return std::ranges::binary_search(m_blockSpaces, position);
}

qsizetype PlainTextEdit::afterSpaces(qsizetype position) const
{
    const QChar stop = QChar::ParagraphSeparator;
    for (QChar next = document()->characterAt(int(position)); next != stop && next.isSpace();
         next = document()->characterAt(int(position)))
        ++position;
    return position;
}

void PlainTextEdit::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        shapeOnlyWhereNeeded(!m_blockSpaces.isEmpty());
}

bool PlainTextEdit::event(QEvent *event)
{
    if (event->type() == QEvent::Show && std::exchange(m_hiddenSoFar, false) && m_shown.size() > longestLine
        && !m_resting)
        fillDocument(m_shown);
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
    const TextRange selected = selection();
    data->setText(m_blockSpaces.isEmpty() ? withLineFeeds(textCursor().selectedText())
                                          : text().mid(selected.start, selected.length));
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
    if (m_showing)
        return;
    // A highlighter's new colours are announced as a change too.
    const QString typed = text();
    if (typed == m_shown)
        return;
    emit textReplaced(std::exchange(m_shown, typed), typed);
    m_binding.set(typed);
    // The write may have been refused. The editor is in the middle of a key press, so not at once.
    if (m_binding.get() != typed)
        QMetaObject::invokeMethod(
            this, [this] { showText(m_binding.get()); }, Qt::QueuedConnection);
}
