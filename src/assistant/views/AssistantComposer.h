#pragma once

#include "core/Binding.h"
#include "model/Scenario.h"

#include <QWidget>

class AssistantPaneState;
class PromptField;
class RoundButton;

/// Where a message is made: its documents, chosen or dropped, its text, and the button that sends or stops it.
class AssistantComposer : public QWidget
{
    Q_OBJECT

public:
    AssistantComposer(AssistantPaneState &state, const Binding<Scenario> &scenario, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showState();
    void submit();
    void focusField();
    void setDropTarget(bool isTarget);
    [[nodiscard]] QStringList acceptedFiles(const QDropEvent &event) const;

    AssistantPaneState &m_state;
    Binding<Scenario> m_scenario;
    RoundButton *m_attach;
    PromptField *m_field;
    RoundButton *m_send;
    bool m_isDropTarget = false;
    bool m_awaitsActivation = false;
};
