#pragma once

#include "assistant/fieldhelp/FieldAssistantModel.h"

#include <QScrollArea>

class StatusMessage;
class StudioButton;
class StudioField;

/// The middle of the field-help sheet: the teacher's request, the actions, and what came of them.
/// It is as tall as its content within limits, and scrolls beyond them.
class FieldAssistantForm : public QScrollArea
{
    Q_OBJECT

public:
    struct State
    {
        bool isReady; ///< A model can be asked.
        bool hasText; ///< The field holds something to rework.
    };

    FieldAssistantForm(const FieldAIPurpose &purpose, const Binding<QString> &instruction, FieldAssistantModel &model,
                       QWidget *parent = nullptr);

    /// Shows this, and what the model now holds.
    void present(State state);

    void focusInstruction();

signals:
    void requested(FieldAIAction action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QLayout *makeActions();
    [[nodiscard]] QWidget *makeProgress();
    [[nodiscard]] QWidget *makeProposal();
    void followCaret(StudioField *field);
    void fitHeight();

    FieldAssistantModel &m_model;
    StudioField *m_instruction;
    StudioButton *m_write = nullptr;
    QList<StudioButton *> m_reworks;
    QWidget *m_progress;
    StatusMessage *m_error;
    QWidget *m_proposal;
};
