#pragma once

#include "ai/accounts/AIServices.h"
#include "ai/accounts/AISetupModel.h"

class ChoicePicker;
class FormSection;
class LineField;
class QWidget;
class StatusMessage;
class StudioButton;

/// The controls that stand in more than one place of the settings.
namespace SettingsControls {

constexpr int sectionGap = 20;

[[nodiscard]] Binding<QString> chosenModel(AISettingsStore &settings);

/// It follows the list of models by itself.
[[nodiscard]] ChoicePicker *makeModelPicker(AISettingsStore &settings);

[[nodiscard]] LineField *makeEndpointField(AISettingsStore &settings);
[[nodiscard]] LineField *makeKeyField(const QString &label, AISetupModel &setup);

/// Shows the model's message, or else `fallback`.
void showOutcome(StatusMessage *status, const ConnectionModel &model, const QString &fallback = {});

/// A button that opens a web page.
[[nodiscard]] StudioButton *makeLink(const QString &title = {});

/// Adds a control under its own accessible name, and returns the row.
QWidget *addFieldRow(FormSection *section, QWidget *control);

}
