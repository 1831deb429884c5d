#pragma once

#include "assistant/fieldhelp/FieldAIContext.h"
#include "ui/EditorContext.h"

/// The field that field help writes for.
struct HelpedField
{
    QString label;
    Binding<QString> text;
    FieldAIPurpose purpose;
    EditorContext editor;

    /// Its scenario, moment and activity as they are now.
    [[nodiscard]] FieldAIContext context() const;

    /// Why nothing can be written into it now; empty when something can.
    [[nodiscard]] QString refusal() const;

    /// Calls `moved` whenever it belongs to another moment or activity, or to none any more.
    void observePlace(const QObject *receiver, const std::function<void()> &moved) const;
};
