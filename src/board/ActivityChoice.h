#pragma once

#include "core/Binding.h"
#include "model/Activity.h"
#include "ui/Menus.h"

/// One of an activity's choices, as a menu offers it.
struct ActivityChoice
{
    QString title;
    QList<Choice> choices;
    Binding<QString> selection;
    Menus::Symbols symbols = Menus::Symbols::OfChoiceIds;

    /// For one of the keys of `Pedagogy::fields()`.
    [[nodiscard]] static ActivityChoice field(const Binding<Activity> &activity, const QString &key,
                                              const QString &title);
    [[nodiscard]] static ActivityChoice type(const Binding<Activity> &activity);
    [[nodiscard]] static ActivityChoice aias(const Binding<Activity> &activity);
};
