#pragma once

#include "assistant/views/fieldhelp/HelpedField.h"
#include "ui/StudioButton.h"

struct AIServices;

/// Opens field help from the header of a field's editor, afresh each time.
class FieldAIButton : public StudioButton
{
public:
    FieldAIButton(const HelpedField &field, AIServices &services, QWidget *parent = nullptr);
};
