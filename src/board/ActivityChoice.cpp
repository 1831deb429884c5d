#include "board/ActivityChoice.h"

#include "model/ScenarioBindings.h"

ActivityChoice ActivityChoice::field(const Binding<Activity> &activity, const QString &key, const QString &title)
{
    return {title, std::ranges::find(Pedagogy::fields(), key, &ChoiceField::key)->choices,
            ScenarioBindings::text(activity, key)};
}

ActivityChoice ActivityChoice::type(const Binding<Activity> &activity)
{
    return field(activity, "type", "Type d’apprentissage");
}

ActivityChoice ActivityChoice::aias(const Binding<Activity> &activity)
{
    QList<Choice> choices{{"undecided", "À définir"}, {"not_applicable", "Non pertinent"}};
    for (const AIASLevel &level : AIASLevel::all())
        choices.append({level.id, level.id + " — " + level.label});
    return {"AIAS", choices, activity.part(&Activity::aiasSelection, &Activity::setAiasSelection),
            Menus::Symbols::None};
}

const QList<AIASLevel> &AIASLevel::all()
{
    static const QList<AIASLevel> levels{
        {"1", "Sans IA", 0x64DEFF},      {"2", "Planification", 0xC1FFD2}, {"3", "Collaboration", 0xCFDEFF},
        {"4", "IA intégrale", 0xFFFECB}, {"5", "Exploration", 0xFFC1EE},
    };
    return levels;
}

const AIASLevel *AIASLevel::find(const QString &selection)
{
    const auto level = std::ranges::find(all(), selection, &AIASLevel::id);
    return level == all().end() ? nullptr : &*level;
}
