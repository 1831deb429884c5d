/*
 * Underlines misspelt words in the visible part of a text editor and offers corrections in a menu.
 * Edits, caret moves, scrolling and resizing restart a pause; when it runs out, check() starts a
 * search, which goOn() advances in short pieces, returning to the event loop in between. The marks
 * live in the editor's extra selections, from which offerCorrections() reads them back.
 */
#include "ui/markdown/SpellingMarks.h"

#include "ui/PlainTextEdit.h"
#include "ui/StudioStyle.h"

#include <QMenu>
#include <QScrollBar>

using namespace std::chrono_literals;

namespace {

constexpr auto pauseLength = 200ms;
/// Well within a frame.
constexpr auto pieceLength = 8ms;
constexpr qsizetype correctionCount = 5;

QTextEdit::ExtraSelection mark(const QTextEdit &view, TextRange word)
{
    QTextEdit::ExtraSelection mark{QTextCursor(view.document()), {}};
    mark.cursor.setPosition(int(word.start));
    mark.cursor.setPosition(int(word.end()), QTextCursor::KeepAnchor);
    // Text typed right after the word does not stretch the mark over it.
    mark.cursor.setKeepPositionOnInsert(true);
    mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    mark.format.setUnderlineColor(StudioStyle::ink(view.palette(), Ink::Danger));
    return mark;
}

}

SpellingMarks::SpellingMarks(PlainTextEdit *view)
    : QObject(view)
    , m_view(view)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(pauseLength);
    m_pause.callOnTimeout(this, &SpellingMarks::check);
    // With no interval set it fires as soon as the event loop has dealt with what is pending, so
    // typing stays fluid during a long search.
    m_nextPiece.setSingleShot(true);
    m_nextPiece.callOnTimeout(this, &SpellingMarks::goOn);

    const auto checkSoon = [this] { m_pause.start(); };
    connect(view, &QTextEdit::textChanged, this, [this] {
        // Its positions are those of the text that was.
        m_search.reset();
        m_pause.start();
    });
    // Moving the caret away from a word just typed is what lets its mark appear.
    connect(view, &QTextEdit::cursorPositionChanged, this, checkSoon);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, checkSoon);
    connect(view->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        // The end of the inserted text: one letter typed at 4 gives 5, where the caret then
        // stands.
        m_lastEditEnd = position + added;
        m_restarts.edited(position);
    });
    view->viewport()->installEventFilter(this);

    connect(&m_loading, &QFutureWatcherBase::finished, this, [this] {
        m_checker = m_loading.result();
        check();
    });
    // Set after the connection, so that a future that is already finished is not missed.
    m_loading.setFuture(SpellChecker::french());
}

bool SpellingMarks::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        m_pause.start();
    // The viewport still has to handle the event itself.
    return false;
}

void SpellingMarks::check()
{
    m_search.emplace(m_checker, m_view->text(), partInSight(), &m_restarts);
    goOn();
}

void SpellingMarks::goOn()
{
    if (!m_search)
        return;
    if (!m_search->goOn(pieceLength)) {
        m_nextPiece.start();
        return;
    }
    const int caret = m_view->textCursor().position();
    QList<QTextEdit::ExtraSelection> marks;
    for (const TextRange word : m_search->faults()) {
        // A word that ends at 9 is spared while the caret is at 9 and the last edit ended there.
        // Coming back to 9 by a click after an edit elsewhere does not spare it.
        const bool beingTyped = word.end() == caret && caret == m_lastEditEnd;
        if (!beingTyped)
            marks.append(mark(*m_view, word));
    }
    m_search.reset();
    m_view->setExtraSelections(marks);
}

TextRange SpellingMarks::partInSight() const
{
    const int start = m_view->cursorForPosition({0, 0}).position();
    // The second value is a length, not an end: from 120 to 480 gives 360.
    return {start, m_view->cursorForPosition(m_view->viewport()->rect().bottomRight()).position() - start};
}

void SpellingMarks::offerCorrections(QMenu &menu, int position) const
{
    // Null for an empty menu, in which case the insertions below append.
    QAction *first = menu.actions().value(0);
    for (const QTextEdit::ExtraSelection &mark : m_view->extraSelections()) {
        // Both ends count: for a word from 4 to 8, positions 4 and 8 match.
        if (position < mark.cursor.selectionStart() || position > mark.cursor.selectionEnd())
            continue;
        for (const QString &correction : m_checker.suggestions(mark.cursor.selectedText()).mid(0, correctionCount)) {
            auto *action = new QAction(correction, &menu);
            // The copied cursor follows later edits, and insertText() replaces the word it
            // selects.
            connect(action, &QAction::triggered, this,
                    [word = mark.cursor, correction] { QTextCursor(word).insertText(correction); });
            menu.insertAction(first, action);
        }
        menu.insertSeparator(first);
    }
}
