/*
 * Holds the fixed vocabularies as pairs of a stored id and a French label, with lookups over them.
 * Each list is built on the first call and then shared by reference for the rest of the run.
 * fields() ties six of the lists to their activity keys, and choices() finds a list through that
 * table. Ids end up in saved scenarios, so renaming one cuts existing values off from their label,
 * while a label can change freely.
 */
#include "model/Pedagogy.h"

#include <algorithm>

const QList<Choice> &Pedagogy::types()
{
    // The first entry serves as the default of its field, so the order of the entries matters.
    static const QList<Choice> choices{
        {"undefined", "À définir"},     {"read", "Lire / Regarder / Écouter"},
        {"investigate", "Investiguer"}, {"practice", "Pratiquer"},
        {"produce", "Produire"},        {"discuss", "Discuter"},
        {"collaborate", "Collaborer"},
    };
    return choices;
}

const QList<Choice> &Pedagogy::groups()
{
    static const QList<Choice> choices{
        {"whole", "Groupe entier"},
        {"subgroups", "Sous-groupes"},
        {"individual", "Individuel"},
    };
    return choices;
}

const QList<Choice> &Pedagogy::teaching()
{
    static const QList<Choice> choices{
        {"undefined", "À définir"},  {"directed", "Dirigé"},          {"guided", "Guidé"},
        {"supported", "Accompagné"}, {"independent", "En autonomie"},
    };
    return choices;
}

const QList<Choice> &Pedagogy::rhythms()
{
    static const QList<Choice> choices{
        {"sync", "Synchrone"},
        {"async", "Asynchrone"},
    };
    return choices;
}

const QList<Choice> &Pedagogy::locations()
{
    // The ids "onsite", "online" and "hybrid" also appear among the delivery modes, where "online"
    // reads "Distanciel" instead of "En ligne". A lookup therefore needs the list that belongs to
    // the key.
    static const QList<Choice> choices{
        {"onsite", "En classe"}, {"location_based", "Sur site"}, {"online", "En ligne"}, {"hybrid", "Hybride"},
        {"other", "Autre"},
    };
    return choices;
}

const QList<Choice> &Pedagogy::evaluations()
{
    static const QList<Choice> choices{
        {"none", "Aucune"},         {"diagnostic", "Diagnostique"},     {"formative", "Formative"},
        {"summative", "Sommative"}, {"certificative", "Certificative"},
    };
    return choices;
}

const QList<ChoiceField> &Pedagogy::fields()
{
    // Merging reads this table too, to tell which activity keys hold an identifier rather than
    // free text.
    static const QList<ChoiceField> fields{
        {"type", types()},       {"groupMode", groups()},       {"teachingMode", teaching()},
        {"syncMode", rhythms()}, {"locationMode", locations()}, {"evaluationMode", evaluations()},
    };
    return fields;
}

const QList<Choice> &Pedagogy::choices(const QString &key)
{
    return std::ranges::find(fields(), key, &ChoiceField::key)->choices;
}

const QList<Choice> &Pedagogy::deliveryModes()
{
    static const QList<Choice> choices{
        {"onsite", "Présentiel"},
        {"online", "Distanciel"},
        {"hybrid", "Hybride"},
    };
    return choices;
}

const QList<Choice> &Pedagogy::aiasLevels()
{
    // The ids are digits held as strings, so they have to be compared as text.
    static const QList<Choice> choices{
        {"1", "Sans IA"}, {"2", "Planification"}, {"3", "Collaboration"}, {"4", "IA intégrale"}, {"5", "Exploration"},
    };
    return choices;
}

const QList<Choice> &Pedagogy::aiasStatuses()
{
    static const QList<Choice> choices{
        {"undecided", "À définir"},
        {"not_applicable", "Non pertinent"},
    };
    return choices;
}

QList<Choice> Pedagogy::aiasChoices(const QString &separator)
{
    // This is a copy, so appending the levels leaves the shared list of statuses as it was. With "
    // - " as separator, the two statuses are followed by "1 - Sans IA" up to "5 - Exploration".
    QList<Choice> choices = aiasStatuses();
    for (const Choice &level : aiasLevels())
        choices.append({level.id, level.id + separator + level.label});
    return choices;
}

bool Pedagogy::contains(const QString &id, const QList<Choice> &choices)
{
    return std::ranges::find(choices, id, &Choice::id) != choices.end();
}

QString Pedagogy::label(const QString &id, const QList<Choice> &choices)
{
    const auto choice = std::ranges::find(choices, id, &Choice::id);
    // An unknown id stays visible to the reader: among the groups, "whole" gives "Groupe entier",
    // but "pairs" gives "pairs".
    return choice == choices.end() ? id : choice->label;
}
