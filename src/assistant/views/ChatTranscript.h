#pragma once

#include "ui/KeyedRows.h"
#include "ui/ReadingArea.h"

#include <QPropertyAnimation>
#include <QUuid>

class AssistantPaneState;

/// The conversation of the assistant pane. After each new message it keeps to its end, until the teacher scrolls.
class ChatTranscript : public ReadingArea
{
    Q_OBJECT

public:
    explicit ChatTranscript(AssistantPaneState &state, QWidget *parent = nullptr);

private:
    void showMessages();
    void showState();
    void followEnd();

    AssistantPaneState &m_state;
    QWidget *m_emptyState;
    QWidget *m_documentsSuggestion;
    QWidget *m_progress;
    QVBoxLayout *m_rowColumn;
    KeyedRows<QUuid, QWidget> m_rows;
    QPropertyAnimation m_scrolling;

    /// A conversation that was there before the pane opens at its end without travelling there.
    enum class Following { No, AtOnce, Smoothly } m_following = Following::No;
};
