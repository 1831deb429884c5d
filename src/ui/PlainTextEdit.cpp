#include "ui/PlainTextEdit.h"

#include "core/FreedMemory.h"
#include "richtext/TextSelectionShift.h"
#include "ui/LayoutDevice.h"
#include "ui/LongTextLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>

#include <string_view>

namespace {

/// More than a field shows at rest.
constexpr qsizetype longestRestingText = 2000;
/// A block of the document is laid out whole at each key, so a longer line is cut into blocks of about
/// `blockLength`, at spaces that the document holds as breaks between blocks.
constexpr qsizetype longestLine = 10'000;
constexpr qsizetype blockLength = 4'000;
/// Showing or editing a longer text frees copies of it too large to leave to the allocator once typing pauses.
constexpr qsizetype largeCopy = 100'000;
/// The rest of a long text is laid out in pieces short enough for the window to answer in between, once the teacher
/// has paused for `layoutRest`: while keys or clicks come, they go first.
constexpr std::chrono::milliseconds layoutPiece{8};
constexpr std::chrono::milliseconds layoutRest{1000};
/// A text more than twice as long is given to the document in pieces of about this length when it is first shown, one
/// at each turn of the event loop, so that the window answers while it fills.
constexpr qsizetype fillingPiece = 1'000'000;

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

/// The short lines of a long text are held together in blocks of about `blockLength`, with line separators, which the
/// document lays out as line feeds, between them: fewer blocks make each edit and each question about them cheaper.
QString linesInBlocks(QString text)
{
    QChar *characters = text.data();
    qsizetype blockStart = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (characters[index] != '\n')
            continue;
        if (index - blockStart < blockLength)
            characters[index] = QChar::LineSeparator;
        else
            blockStart = index + 1;
    }
    return text;
}

/// Whether the document would hold the text as it is: it turns these into line breaks. Read at each showing of a long
/// text, so in one plain pass.
bool heldAsItIs(QStringView text)
{
    for (const char16_t code : std::u16string_view(text.utf16(), size_t(text.size()))) {
        if (code == u'\r' || (code >= 0x2028 && (code <= 0x2029 || code == 0xfdd0 || code == 0xfdd1)))
            return false;
    }
    return true;
}

/// The text shared with others, with a part replaced, in one pass: a copy and then a replacement would move the rest
/// of a long text twice.
QString spliced(QStringView text, qsizetype from, qsizetype removed, QStringView inserted)
{
    QString result;
    result.reserve(text.size() - removed + inserted.size());
    result.append(text.first(from)).append(inserted).append(text.sliced(from + removed));
    return result;
}

/// Where a piece of the text that starts at `from` ends: most often after a break between blocks, which the document
/// then holds whole.
qsizetype pieceEnd(const QString &text, qsizetype from)
{
    const qsizetype end = from + fillingPiece;
    if (end >= text.size())
        return text.size();
    const qsizetype separator = text.indexOf(QChar::ParagraphSeparator, end);
    if (separator >= 0 && separator - end < 4 * blockLength)
        return separator + 1;
    return text[end].isLowSurrogate() ? end + 1 : end;
}

/// What may read or change the document as the teacher sees it.
bool isInput(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

QString withLineFeeds(QString text)
{
    return text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
}

}

PlainTextEdit::PlainTextEdit(const QString &label, const Binding<QString> &text, QWidget *parent)
    : QTextEdit(parent)
    , m_binding(text)
    , m_layoutDevice(std::make_unique<LayoutDevice>(viewport()))
{
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setPlaceholderText(label);
    setAccessibleName(label);
    viewport()->setAutoFillBackground(false);
    document()->documentLayout()->setPaintDevice(m_layoutDevice.get());
    m_layingOut.setSingleShot(true);
    m_layingOut.callOnTimeout(this, &PlainTextEdit::layOutMore);
    m_filling.setSingleShot(true);
    m_filling.callOnTimeout(this, [this] { fillMore(pieceEnd(m_unfilled, m_filledTo)); });
    text.observe(this, [this](const QString &value) { showText(value); });
    connect(this, &QTextEdit::textChanged, this, &PlainTextEdit::writeText);
    connect(document(), &QTextDocument::contentsChange, this, &PlainTextEdit::takeChange);
}

PlainTextEdit::~PlainTextEdit()
{
    document()->documentLayout()->setPaintDevice(viewport());
}

QString PlainTextEdit::text() const
{
    return m_typed ? *m_typed : m_shown;
}

QString PlainTextEdit::documentText() const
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
    fillDocument(m_shown, Filling::InPieces);
}

bool PlainTextEdit::holdsBeginning() const
{
    // Until the field is first shown, its font and width may still change, and each change would lay out a very
    // long text anew at once: after that, only what is in sight is laid out at once.
    return (m_resting && m_shown.size() > longestRestingText) || (m_hiddenSoFar && m_shown.size() > longestLine);
}

void PlainTextEdit::fillDocument(const QString &text, Filling filling)
{
    const QScopedValueRollback showing(m_showing, true);
    m_unfilled.clear();
    m_filledTo = 0;
    m_filling.stop();
    if (text.size() > largeCopy)
        FreedMemory::giveBackAfterPause();
    if (holdsBeginning()) {
        m_blockSpaces.clear();
        m_inBlocks = false;
        m_typed.reset();
        setPlainText(text.first(longestRestingText));
        return;
    }
    const bool asItIs = heldAsItIs(text);
    // The document folds CR LF, and the spaces are counted as it holds the text.
    const QString folded = asItIs || !text.contains('\r') ? text : QString(text).replace("\r\n", "\n");
    m_inBlocks = lineWrapMode() != NoWrap && folded.size() > longestLine;
    m_blockSpaces = m_inBlocks ? spacesBetweenBlocks(folded) : QList<qsizetype>();
    // The document's own undo would bring a deleted break back as a line break: the window's undo takes over.
    if (!m_blockSpaces.isEmpty() && isUndoRedoEnabled()) {
        setUndoRedoEnabled(false);
        m_undoLent = true;
    } else if (m_blockSpaces.isEmpty() && std::exchange(m_undoLent, false)) {
        setUndoRedoEnabled(true);
    }
    shapeOnlyWhereNeeded(m_inBlocks);
    if (m_inBlocks) {
        // Before the long text, so that Qt's layout never takes it in.
        useLongTextLayout(true);
        QString blocks = linesInBlocks(folded);
        for (const qsizetype space : std::as_const(m_blockSpaces))
            blocks[space] = QChar::ParagraphSeparator;
        if (filling == Filling::InPieces && blocks.size() > 2 * fillingPiece && asItIs) {
            m_filledTo = pieceEnd(blocks, 0);
            setPlainText(blocks.first(m_filledTo));
            m_unfilled = std::move(blocks);
            m_filling.start();
        } else {
            setPlainText(blocks);
        }
    } else {
        setPlainText(text);
        useLongTextLayout(false);
    }
    // As the document holds it, from which each change is then taken. That is most often the very text, which is then
    // shared rather than held twice.
    m_typed.reset();
    m_shown = asItIs ? text : documentText();
}

bool PlainTextEdit::isFilling() const
{
    return !m_unfilled.isEmpty();
}

void PlainTextEdit::finishFilling()
{
    fillMore(m_unfilled.size());
}

/// Appends to the document the next part of the text that it is given in pieces, as far as `end`.
void PlainTextEdit::fillMore(qsizetype end)
{
    if (m_unfilled.isEmpty())
        return;
    const QScopedValueRollback showing(m_showing, true);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // Nothing has been edited yet, for any key or edit finishes the filling first: undo has nothing to forget.
    const bool undoes = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    cursor.insertText(QStringView(m_unfilled).sliced(m_filledTo, end - m_filledTo).toString());
    document()->setUndoRedoEnabled(undoes);
    m_filledTo = end;
    if (m_filledTo < m_unfilled.size()) {
        m_filling.start();
        return;
    }
    m_unfilled.clear();
    m_filledTo = 0;
    emit filled();
}

void PlainTextEdit::useLongTextLayout(bool use)
{
    if (bool(qobject_cast<LongTextLayout *>(document()->documentLayout())) == use)
        return;
    LongTextLayout *layout = use ? new LongTextLayout(document()) : nullptr;
    if (layout) {
        layout->setPaintDevice(m_layoutDevice.get());
        connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { m_layingOut.start(0); });
    }
    // Without a layout of its own, the document makes Qt's anew.
    document()->setDocumentLayout(layout);
    document()->documentLayout()->setPaintDevice(m_layoutDevice.get());
}

/// For the scroll bar, whose range is foretold until then. The part in sight stays in place while the blocks above it
/// get their true heights. A field without a scroll bar lays out only what it shows.
void PlainTextEdit::layOutMore()
{
    auto *layout = qobject_cast<LongTextLayout *>(document()->documentLayout());
    if (!layout || layout->isWhole() || verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return;
    const auto since = m_sinceInput.isValid() ? std::chrono::milliseconds(m_sinceInput.elapsed()) : layoutRest;
    if (since < layoutRest) {
        m_layingOut.start(layoutRest - since);
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    if (const qreal grown = layout->layOutMore(layoutPiece, bar->value()); grown != 0)
        bar->setValue(bar->value() + qRound(grown));
    if (!layout->isWhole())
        m_layingOut.start(0);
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

/// Brings the text up to date with a change of the document, at the cost of that change: reading the whole document
/// at each key would cost as much as the text is long.
void PlainTextEdit::takeChange(int position, int removed, int added)
{
    moveBlockSpaces(position, removed, added);
    if (m_showing || holdsBeginning())
        return;
    // The counts may take in the end of the document, which the text lacks.
    const qsizetype length = document()->characterCount() - 1;
    const qsizetype end = std::min<qsizetype>(position + added, length);
    QTextCursor cursor(document());
    cursor.setPosition(int(std::min<qsizetype>(position, length)));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    QString inserted = cursor.selectedText();
    for (qsizetype index = 0; index < inserted.size(); ++index) {
        if (inserted[index] == QChar::ParagraphSeparator)
            inserted[index] = isBreakBetweenBlocks(position + index) ? ' ' : '\n';
        else if (inserted[index] == QChar::LineSeparator)
            inserted[index] = '\n';
    }
    const QString &current = m_typed ? *m_typed : m_shown;
    const qsizetype from = std::min<qsizetype>(position, current.size());
    const qsizetype taken = std::min<qsizetype>(removed, current.size() - from);
    // A change of formats alone, such as a highlighter's, is announced with the very same characters.
    if (QStringView(current).sliced(from, taken) == inserted)
        return;
    const Unicode::CommonEnds kept{from, current.size() - from - taken};
    m_kept = m_typed ? Unicode::CommonEnds{std::min(m_kept.start, kept.start), std::min(m_kept.end, kept.end)} : kept;
    if (m_typed && m_typed->isDetached())
        m_typed->replace(from, taken, inserted);
    else
        m_typed = spliced(current, from, taken, inserted);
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
    if (range.end() >= document()->characterCount())
        finishFilling();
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

void PlainTextEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    m_sinceDoubleClick.start();
    m_doubleClickPoint = event->position().toPoint();
}

/// A third click selects a block, which in a long text holds many lines: it should select one, as it does elsewhere.
void PlainTextEdit::mousePressEvent(QMouseEvent *event)
{
    QTextEdit::mousePressEvent(event);
    const bool third =
        m_sinceDoubleClick.isValid() && m_sinceDoubleClick.elapsed() < QApplication::doubleClickInterval()
        && (event->position().toPoint() - m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance();
    if (!third || !m_inBlocks || event->button() != Qt::LeftButton)
        return;
    const QTextCursor at = cursorForPosition(event->position().toPoint());
    const QTextBlock block = at.block();
    const QString lines = block.text();
    const qsizetype clicked = at.positionInBlock();
    const qsizetype start = clicked == 0 ? 0 : lines.lastIndexOf(QChar::LineSeparator, clicked - 1) + 1;
    const qsizetype separator = lines.indexOf(QChar::LineSeparator, clicked);
    const qsizetype end = separator < 0 ? lines.size() : separator;
    select({block.position() + start, end - start});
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
        shapeOnlyWhereNeeded(m_inBlocks);
}

bool PlainTextEdit::event(QEvent *event)
{
    // Whatever changed the resolution, such as another screen, reaches the view before the layout asks for it.
    m_layoutDevice->refresh();
    if (event->type() == QEvent::Show && std::exchange(m_hiddenSoFar, false) && m_shown.size() > longestLine
        && !m_resting)
        fillDocument(m_shown, Filling::InPieces);
    if (isInput(*event))
        tookInput();
    if (event->type() == QEvent::ShortcutOverride && !isUndoRedoEnabled()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return false;
    }
    return QTextEdit::event(event);
}

bool PlainTextEdit::viewportEvent(QEvent *event)
{
    if (isInput(*event))
        tookInput();
    return QTextEdit::viewportEvent(event);
}

void PlainTextEdit::tookInput()
{
    finishFilling();
    m_sinceInput.start();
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
    if (newText.isSharedWith(m_shown) || newText == m_shown)
        return;
    m_layoutDevice->refresh();
    const TextRange selected = selection();
    const int scrolled = verticalScrollBar()->value();
    const QString previous = std::exchange(m_shown, newText);
    fillDocument(newText);
    if (!holdsBeginning())
        select(TextSelectionShift::adjusted(selected, previous, m_shown));
    verticalScrollBar()->setValue(scrolled);
    emit textReplaced(previous, m_shown);
}

void PlainTextEdit::writeText()
{
    if (m_showing)
        return;
    if (!m_typed)
        return;
    const QString typed = *std::exchange(m_typed, std::nullopt);
    // A highlighter's new colours are announced as a change too.
    if (typed == m_shown)
        return;
    const QString previous = std::exchange(m_shown, typed);
    // Before anyone compares the two versions, so that no one reads them whole.
    Unicode::tellCommonEnds(previous, typed, m_kept);
    emit textReplaced(previous, typed);
    m_binding.set(typed);
    if (typed.size() > largeCopy)
        FreedMemory::giveBackAfterPause();
    // The write may have been refused. The editor is in the middle of a key press, so not at once.
    if (const QString written = m_binding.get(); !written.isSharedWith(typed) && written != typed)
        QMetaObject::invokeMethod(
            this, [this] { showText(m_binding.get()); }, Qt::QueuedConnection);
}
