#pragma once

#include "ui/FormSection.h"

struct AIServices;
class AISetupModel;
class ChoicePicker;
class StudioButton;

/// The choice of the provider, with what it takes to get started: a word of advice, or an address and a key.
class AIServiceSection : public FormSection
{
    Q_OBJECT

public:
    AIServiceSection(AIServices &services, AISetupModel &setup, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void refresh();

    AIServices &m_services;
    ChoicePicker *m_picker;
    Label *m_guidance;
    StudioButton *m_link;
    QWidget *m_endpointRow;
    QWidget *m_requiredKeyRow;
    QWidget *m_optionalKeyRow;
};
