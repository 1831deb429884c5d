#include "ui/markdown/SpellingMarks.h"

#include "ui/PlainTextEdit.h"
#include "ui/StudioStyle.h"

#include <QMenu>
#include <QScrollBar>

using namespace std::chrono_literals;

namespace {

constexpr auto pauseLength = 200ms;
constexpr qsizetype correctionCount = 5;

QTextEdit::ExtraSelection mark(const QTextEdit &view, TextRange word)
{
    QTextEdit::ExtraSelection mark{QTextCursor(view.document()), {}};
    mark.cursor.setPosition(int(word.start));
    mark.cursor.setPosition(int(word.end()), QTextCursor::KeepAnchor);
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

    const auto checkSoon = [this] { m_pause.start(); };
    connect(view, &QTextEdit::textChanged, this, checkSoon);
    connect(view, &QTextEdit::cursorPositionChanged, this, checkSoon);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, checkSoon);
    connect(view->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { m_lastEditEnd = position + added; });
    view->viewport()->installEventFilter(this);

    connect(&m_loading, &QFutureWatcherBase::finished, this, [this] {
        m_checker = m_loading.result();
        check();
    });
    m_loading.setFuture(SpellChecker::french());
}

bool SpellingMarks::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        m_pause.start();
    return false;
}

void SpellingMarks::check()
{
    const int caret = m_view->textCursor().position();
    QList<QTextEdit::ExtraSelection> marks;
    for (const TextRange word : m_checker.misspellings(m_view->text(), partInSight())) {
        const bool beingTyped = word.end() == caret && caret == m_lastEditEnd;
        if (!beingTyped)
            marks.append(mark(*m_view, word));
    }
    m_view->setExtraSelections(marks);
}

TextRange SpellingMarks::partInSight() const
{
    const int start = m_view->cursorForPosition({0, 0}).position();
    return {start, m_view->cursorForPosition(m_view->viewport()->rect().bottomRight()).position() - start};
}

void SpellingMarks::offerCorrections(QMenu &menu, int position) const
{
    QAction *first = menu.actions().value(0);
    for (const QTextEdit::ExtraSelection &mark : m_view->extraSelections()) {
        if (position < mark.cursor.selectionStart() || position > mark.cursor.selectionEnd())
            continue;
        for (const QString &correction : m_checker.suggestions(mark.cursor.selectedText()).mid(0, correctionCount)) {
            auto *action = new QAction(correction, &menu);
            connect(action, &QAction::triggered, this,
                    [word = mark.cursor, correction] { QTextCursor(word).insertText(correction); });
            menu.insertAction(first, action);
        }
        menu.insertSeparator(first);
    }
}
