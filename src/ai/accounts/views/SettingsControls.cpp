/*
 * Makes the pickers and fields that the settings sections share, each bound to the settings store
 * or the setup model through a getter, a setter and a notifier. The bindings capture those objects
 * by reference, so the objects must outlive the controls.
 */
#include "ai/accounts/views/SettingsControls.h"

#include "ui/ChoicePicker.h"
#include "ui/FormSection.h"
#include "ui/LineField.h"
#include "ui/Platform.h"
#include "ui/StatusMessage.h"
#include "ui/StudioButton.h"

namespace {

/// A model that was chosen earlier stays on offer when the list lacks it.
QList<Choice> modelChoices(const AISettingsStore &settings)
{
    // The empty id matches a configuration without a model, which then displays this prompt.
    QList<Choice> choices{{"", "Choisir un modèle…"}};
    // With "b" chosen and "a" and "c" listed, the choices are the prompt, b, a, c. If the list has
    // "b", it appears only there, not twice.
    if (const QString chosen = settings.configuration().model; !chosen.isEmpty() && !settings.listsChosenModel())
        choices.append({chosen, chosen});
    for (const AIModel &model : settings.models())
        choices.append({model.id, model.label()});
    return choices;
}

}

Binding<QString> SettingsControls::chosenModel(AISettingsStore &settings)
{
    return {[&settings] { return settings.configuration().model; },
            std::bind_front(&AISettingsStore::selectModel, &settings), &settings};
}

ChoicePicker *SettingsControls::makeModelPicker(AISettingsStore &settings)
{
    auto *picker = new ChoicePicker("Modèle", modelChoices(settings), chosenModel(settings));
    // The choices given at construction are a snapshot, so they are rebuilt at each change of the
    // settings. The picker as context ends the connection with it.
    QObject::connect(&settings, &ChangeNotifier::changed, picker,
                     [picker, &settings] { picker->setChoices(modelChoices(settings)); });
    return picker;
}

LineField *SettingsControls::makeEndpointField(AISettingsStore &settings)
{
    return new LineField("Adresse du serveur", {[&settings] { return settings.configuration().endpoint; },
                                                std::bind_front(&AISettingsStore::setEndpoint, &settings), &settings});
}

LineField *SettingsControls::makeKeyField(const QString &label, AISetupModel &setup)
{
    auto *field = new LineField(
        label, {[&setup] { return setup.key(); }, std::bind_front(&AISetupModel::setKey, &setup), &setup});
    field->setEchoMode(QLineEdit::Password);
    return field;
}

void SettingsControls::showOutcome(StatusMessage *status, const ConnectionModel &model, const QString &fallback)
{
    status->setMessage(Platform::wording(model.message().isEmpty() ? fallback : model.message()),
                       model.failure() ? StatusMessage::Tone::Failure : StatusMessage::Tone::Information);
}

StudioButton *SettingsControls::makeLink(const QString &title)
{
    return new StudioButton({title, "external"}, StudioButton::Look::Link, StudioButton::Size::Small);
}

QWidget *SettingsControls::addFieldRow(FormSection *section, QWidget *control)
{
    // The row takes its label from the control, so the accessible name must be set before this
    // call.
    return section->addRow(control->accessibleName(), control);
}
