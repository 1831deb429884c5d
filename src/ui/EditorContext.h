#pragma once

#include "core/Preferences.h"
#include "model/FieldAIPurpose.h"
#include "model/Scenario.h"
#include "ui/Presence.h"

/// What an editor window gives its views, handed down by constructor. Copies are cheap.
struct EditorContext
{
    /// Makes the button that offers help with writing one field.
    using FieldHelp = std::function<QWidget *(const QString &label, const Binding<QString> &text,
                                              const FieldAIPurpose &purpose, const EditorContext &context)>;

    Preferences *preferences = nullptr;

    /// True for a viewer's copy of a shared scenario.
    Binding<bool> readOnly = Binding<bool>::holding(false);

    /// Opens the help on the page with this anchor.
    std::function<void(const QString &anchor)> showHelp;

    /// Null in a window without co-editing.
    Presence *presence = nullptr;

    /// Empty in a window without field help.
    FieldHelp fieldHelp;

    /// Where a field stands, for its editor and for field help. The window sets the first, a card the others in the
    /// copy that it gives its fields.
    std::optional<Binding<Scenario>> fieldAIScenario;
    std::optional<Binding<Moment>> fieldAIMoment;
    std::optional<Binding<Activity>> fieldAIActivity;
};
