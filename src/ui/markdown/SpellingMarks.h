#pragma once

#include "richtext/SpellChecker.h"

#include <QFutureWatcher>
#include <QTextCursor>
#include <QTimer>

class QMenu;
class PlainTextEdit;

/// Underlines the misspelt words of a text view. It checks what is in sight, when typing or scrolling pauses,
/// and never touches the document or its undo history.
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
    [[nodiscard]] TextRange partInSight() const;

    PlainTextEdit *m_view;
    SpellChecker m_checker;
    QFutureWatcher<SpellChecker> m_loading;
    QTimer m_pause;
    int m_lastEditEnd = -1;
};
