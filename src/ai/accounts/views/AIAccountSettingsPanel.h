/*
 * Declares a form whose widgets are built once and then updated from the services it refers to.
 */
#pragma once

#include <QWidget>

// Declarations suffice for pointers and references, and spare users of the panel these headers.
struct AIServices;
class ChoicePicker;
class FormSection;
class Label;
class StatusMessage;
class StudioButton;

/// The account and the model of a provider that is reached through an account.
class AIAccountSettingsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit AIAccountSettingsPanel(AIServices &services, QWidget *parent = nullptr);

    [[nodiscard]] StudioButton *connectionButton() const { return m_connect; }

private:
    void addAccountRows();
    void addActionRows();
    void refresh();
    void refreshAccountRows();
    void refreshActionRows();

    // Held by reference, so the services must outlive the panel.
    AIServices &m_services;
    FormSection *m_section;

    // Null until the constructor has added the rows; `refresh` uses them untested, so it must not
    // run earlier.
    Label *m_accountName = nullptr;
    Label *m_agentName = nullptr;
    ChoicePicker *m_accountPicker = nullptr;
    Label *m_plan = nullptr;
    QWidget *m_modelRow = nullptr;
    StudioButton *m_connect = nullptr;
    StudioButton *m_signOut = nullptr;
    // The row that contains `m_signOut`; hiding it hides that button too.
    QWidget *m_chatGPTActions = nullptr;
    StudioButton *m_remove = nullptr;
    StatusMessage *m_status = nullptr;
};
