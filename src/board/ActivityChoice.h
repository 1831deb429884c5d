#pragma once

#include "core/Binding.h"
#include "model/Activity.h"
#include "ui/Menus.h"

#include <QColor>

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

/// One of the five levels of the AI Assessment Scale.
struct AIASLevel
{
    QString id;
    QString label;
    QColor color;

    [[nodiscard]] static const QList<AIASLevel> &all();

    /// Null for a selection that names no level.
    [[nodiscard]] static const AIASLevel *find(const QString &selection);
};
