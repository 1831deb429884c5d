/*
 * Builds what a menu needs to offer a choice: each factory joins a title and the options from
 * Pedagogy to a binding into the activity, which carries the selection.
 */
#include "board/ActivityChoice.h"

#include "model/ScenarioBindings.h"

ActivityChoice ActivityChoice::field(const Binding<Activity> &activity, const QString &key, const QString &title)
{
    return {title, Pedagogy::choices(key), ScenarioBindings::text(activity, key)};
}

ActivityChoice ActivityChoice::type(const Binding<Activity> &activity)
{
    return field(activity, "type", "Type d’apprentissage");
}

ActivityChoice ActivityChoice::aias(const Binding<Activity> &activity)
{
    return {"AIAS", Pedagogy::aiasChoices(" — "), activity.part(&Activity::aiasSelection, &Activity::setAiasSelection),
            Menus::Symbols::None};
}
