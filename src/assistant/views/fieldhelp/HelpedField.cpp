/*
 * Reads the editor's bindings afresh on each call, so an answer holds only for that instant; a
 * record that has lost its fields is left out of the context, like one never bound, but also gives
 * a reason to refuse.
 */
#include "assistant/views/fieldhelp/HelpedField.h"

namespace {

/// A co-editor may delete the moment or the activity while its field is being edited.
template <typename Record>
bool isGone(const std::optional<Binding<Record>> &record)
{
    return record && record->get().fields.isEmpty();
}

template <typename Value>
std::optional<Value> current(const std::optional<Binding<Value>> &binding)
{
    return binding && !isGone(binding) ? std::optional(binding->get()) : std::nullopt;
}

template <typename Record>
void observeID(const std::optional<Binding<Record>> &record, const QObject *receiver,
               const std::function<void()> &moved)
{
    if (!record)
        return;
    // Each observer keeps its own last `id`, hence `mutable`. An edit that leaves the id at "a"
    // stays silent; a change from "a" to "b" calls `moved` once.
    record->observe(receiver, [moved, id = record->get().id()](const Record &now) mutable {
        if (std::exchange(id, now.id()) != now.id())
            moved();
    });
}

}

FieldAIContext HelpedField::context() const
{
    return {current(editor.fieldAIScenario), current(editor.fieldAIMoment), current(editor.fieldAIActivity)};
}

QString HelpedField::refusal() const
{
    if (editor.readOnly.get())
        return "Ce scénario est en lecture seule : le champ ne peut pas être modifié.";
    if (isGone(editor.fieldAIMoment) || isGone(editor.fieldAIActivity))
        return "Ce champ n’existe plus dans le scénario.";
    return {};
}

void HelpedField::observePlace(const QObject *receiver, const std::function<void()> &moved) const
{
    observeID(editor.fieldAIMoment, receiver, moved);
    observeID(editor.fieldAIActivity, receiver, moved);
}
