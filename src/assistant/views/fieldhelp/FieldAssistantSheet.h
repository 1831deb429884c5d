/*
 * Declares the sheet as the owner of its own field, watcher, model and instruction, all members by
 * value, with plain pointers to some of its widgets beside them.
 */
#pragma once

#include "assistant/ModelWatcher.h"
#include "assistant/fieldhelp/FieldAssistantModel.h"
#include "assistant/views/fieldhelp/HelpedField.h"
#include "ui/Sheet.h"

class FieldAssistantForm;
class Label;
class StudioButton;

/// Asks the model to write or rework the text of one field, and puts the proposal there once the teacher agrees.
class FieldAssistantSheet : public Sheet
{
    Q_OBJECT

public:
    FieldAssistantSheet(HelpedField field, AIServices &services, QWidget *opener);

private:
    [[nodiscard]] QWidget *makeContent();
    [[nodiscard]] QWidget *makeNotice();
    [[nodiscard]] QLayout *makeButtons();
    void followChanges();
    void followReadiness();
    void present();

    [[nodiscard]] QString warning() const;
    [[nodiscard]] bool canApply() const;
    void request(FieldAIAction action);
    void apply();
    void showSettings();

    HelpedField m_field;
    // Only a reference, so the services must outlive the sheet.
    AIServices &m_services;
    ModelWatcher m_watcher;
    FieldAssistantModel m_model;
    // Begins as an empty text, so there is an instruction to read before anything is typed.
    Binding<QString> m_instruction = Binding<QString>::holding({});
    bool m_ready;

    Label *m_provider;
    QWidget *m_notice;
    FieldAssistantForm *m_form;
    Label *m_warning;
    Label *m_destination;
    StudioButton *m_apply;
};
