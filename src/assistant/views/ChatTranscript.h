#pragma once

#include "ui/KeyedRows.h"

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QUuid>

class AssistantPaneState;

/// The conversation of the assistant pane. After each new message it keeps to its end, until the teacher scrolls.
/// It is a stop of the Tab key, with a ring, so that the keys scroll it.
class ChatTranscript : public QScrollArea
{
    Q_OBJECT

public:
    explicit ChatTranscript(AssistantPaneState &state, QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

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
