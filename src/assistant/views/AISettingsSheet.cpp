/*
 * Stacks the settings form, a divider and a row with the closing button. The button accepts the
 * dialog, and its title can be changed to suit the window that opened it.
 */
#include "assistant/views/AISettingsSheet.h"

#include "ai/accounts/views/AISettingsView.h"
#include "ui/Divider.h"
#include "ui/StudioButton.h"

AISettingsSheet::AISettingsSheet(AIServices &services, QWidget *opener)
    : Sheet("Réglages de l’assistant", opener)
    , m_button(new StudioButton({doneTitle}))
{
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 14, 20, 20);
    buttons->addStretch();
    buttons->addWidget(m_button);

    auto *form = new AISettingsView(services);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    // The sheet keeps the size its content asks for, following the form when that changes, and
    // cannot be resized by hand.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(form);
    column->addWidget(new Divider);
    column->addLayout(buttons);
    // The form has no parent until the column takes it in, so the focus is asked for after that.
    form->setFocus();
    connect(m_button, &StudioButton::clicked, this, &QDialog::accept);
}

void AISettingsSheet::setButtonTitle(const QString &title)
{
    m_button->setLabel({title});
}
