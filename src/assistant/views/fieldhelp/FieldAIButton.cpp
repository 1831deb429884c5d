/*
 * Opens a new assistant sheet for one field at each click. The click handler copies the field but
 * refers to the services, which must outlive the button.
 */
#include "assistant/views/fieldhelp/FieldAIButton.h"

#include "assistant/views/fieldhelp/FieldAssistantSheet.h"

FieldAIButton::FieldAIButton(const HelpedField &field, AIServices &services, QWidget *parent)
    : StudioButton({.icon = "wand"}, Look::Bordered, Size::Regular, parent)
{
    setToolTip("Aide IA : rédiger ou améliorer le texte");
    setAccessibleName("Aide IA : " + field.label);
    connect(this, &StudioButton::clicked, this,
            [this, field, &services] { (new FieldAssistantSheet(field, services, this))->open(); });
}
