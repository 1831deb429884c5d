#pragma once

#include "assistant/views/AssistantPaneState.h"

#include <QWidget>

/// The assistant pane, at full width or as a side panel. It shows the window's one conversation, and changes the
/// scenario only when the teacher applies a proposal.
class AssistantView : public QWidget
{
    Q_OBJECT

public:
    using Mode = AssistantPaneState::Mode;

    /// What the window lends. All of it must outlive the review sheet, which may outlive the pane.
    struct Host
    {
        AssistantModel &model;
        AIServices &services;
        Binding<Scenario> scenario;
        Binding<bool> readOnly;
        std::function<void()> onApplied = [] {};
    };

    AssistantView(const Host &host, Mode mode, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void followSettings();
    void showSettings();
    void chooseFiles();
    void showReview();
    void prepareCreation();
    QCoro::Task<> startCreation();
    void welcome();

    const Host m_host;
    AssistantPaneState m_state;
    bool m_preparedCreation = false;
};
