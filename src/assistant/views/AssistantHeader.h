#pragma once

#include <QWidget>

class AssistantPaneState;

/// The top of the assistant pane: its name, the choice of the model, and the way to a new conversation.
class AssistantHeader : public QWidget
{
    Q_OBJECT

public:
    explicit AssistantHeader(AssistantPaneState &state, QWidget *parent = nullptr);
};
