#pragma once

#include "richtext/SpellChecker.h"

#include <QFutureWatcher>
#include <QTextCursor>
#include <QTimer>

class QMenu;
class PlainTextEdit;

/// Underlines the misspelt words of a text view. It checks what is in sight, when typing or scrolling pauses,
/// in pieces between which the window goes on, and never touches the document or its undo history.
class SpellingMarks : public QObject
{
public:
    explicit SpellingMarks(PlainTextEdit *view);

    /// Puts the corrections of the marked word at that position of the text at the top of a menu.
    void offerCorrections(QMenu &menu, int position) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void check();
    void goOn();
    [[nodiscard]] TextRange partInSight() const;

    PlainTextEdit *m_view;
    SpellChecker m_checker;
    QFutureWatcher<SpellChecker> m_loading;
    QTimer m_pause;
    SpellChecker::Restarts m_restarts; ///< So that a check reads only a little before what is in sight.
    std::optional<SpellChecker::Search> m_search;
    QTimer m_nextPiece;
    int m_lastEditEnd = -1;
};
