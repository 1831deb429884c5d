/*
 * Defines the columns of a scenario's table once and finds a column from the text of a header
 * cell. The full list is a constant built on first use, and the index by name and the students'
 * list both draw on it. Pointers and references into that list stay valid until the program ends,
 * because it never changes. Header cells are compared by their token, and a column answers to its
 * key, its header and its aliases.
 */
#include "interchange/layout/TableColumn.h"

#include "interchange/import/ImportValues.h"

#include <QHash>

using enum TableColumn::Content;

namespace {

// The key must be one of those in `all`: the result of the search is dereferenced without a check.
const TableColumn &withKey(const QString &key)
{
    return *std::ranges::find(TableColumn::all(), key, &TableColumn::key);
}

QHash<QString, const TableColumn *> columnsByName()
{
    // Other headers that a sheet may use, each with the key of the column it stands for: "Teacher
    // presence" leads to "teaching_mode".
    const std::pair<QString, QString> aliases[] = {
        {"trainer_presence", "teaching_mode"},
        {"Présence de l’enseignant", "teaching_mode"},
        {"Teacher presence", "teaching_mode"},
        {"activity_tools", "activity_competencies"},
    };
    QHash<QString, const TableColumn *> columns;
    for (const TableColumn &column : TableColumn::all()) {
        // Inserted as it is, whereas `named` looks up tokens, so a key is found only if `token`
        // leaves it unchanged. Names must also be distinct, since a later insertion replaces an
        // earlier one.
        columns.insert(column.key, &column);
        columns.insert(ImportValues::token(column.header), &column);
    }
    for (const auto &[alias, key] : aliases)
        columns.insert(ImportValues::token(alias), &withKey(key));
    return columns;
}

}

bool TableColumn::describesActivity() const
{
    // Compares enumerators by their order, so the place given to a new kind of content in the enum
    // decides whether it passes here.
    return content >= ActivityNumber && !describesScenario();
}

const QList<TableColumn> &TableColumn::all()
{
    // The last value, where there is one, is the key of the field that the column fills. It often
    // differs from the column's own key: "group_size" fills "groupMode", and
    // "activity_competencies" fills "tools".
    static const QList<TableColumn> columns{
        {"session_index", "N° de séance", MomentNumber},
        {"session_title", "Titre de la séance", MomentTitle, "title"},
        {"session_objectives", "Objectifs de la séance", MomentText, "objectives"},
        {"session_intentions", "Choix pédagogiques de la séance", MomentText, "intentions"},
        {"session_notes", "Notes de la séance", MomentText, "notes"},
        {"activity_index", "N° d'activité", ActivityNumber},
        {"learning_type", "Type d'apprentissage", Choice, "type"},
        {"duration_minutes", "Durée (minutes)", Duration},
        {"group_size", "Organisation du groupe", Choice, "groupMode"},
        {"teaching_mode", "Enseignement", Choice, "teachingMode"},
        {"pacing", "Rythme", Choice, "syncMode"},
        {"delivery_mode", "Modalité", Choice, "locationMode"},
        {"assessment", "Évaluation", Choice, "evaluationMode"},
        {"aias", "AIAS", Aias},
        {"activity_description", "Description de l'activité", ActivityText, "description"},
        {"activity_instructions", "Consignes pour les élèves", ActivityText, "instructions"},
        {"activity_notes", "Notes de l'activité", ActivityText, "notes"},
        {"activity_competencies", "Compétences", Competencies, "tools"},
        {"design_title", "Titre du scénario", Title, "name"},
        {"design_mode", "Mode du scénario", Mode, "modeDelivery"},
        {"design_school_system", "Système scolaire", SchoolSystem, "schoolSystem"},
        {"design_level", "Niveau", SchoolLevel, "schoolLevel"},
        {"design_group_size", "Taille du groupe", Parameter, "sizeClass"},
        {"design_designers", "Concepteur(s)", Parameter, "designers"},
        {"design_trainers", "Enseignant(s)", Parameter, "trainers"},
        {"design_learning_time", "Durée prévue", PlannedTime},
        {"design_designed_time", "Durée conçue", DesignedTime},
        {"design_day_hours", "Heures par jour", DayHours, "dayHours"},
        {"design_description", "Description du scénario", Parameter, "description"},
        {"design_institutional_brief", "Commande institutionnelle", Parameter, "command"},
        {"design_teacher_materials", "Matériel enseignant", Parameter, "teacherMaterials"},
        {"design_personas", "Personas", Parameter, "personas"},
        {"design_sliders", "Objectifs / curseurs", Outcomes, "sliders"},
    };
    return columns;
}

const QList<TableColumn> &TableColumn::forStudents()
{
    // These are copies, so a pointer from `named` never points into this list. The activity number
    // is written out instead of copied because its header has a typographic apostrophe here and a
    // straight one in `all`.
    static const QList<TableColumn> columns{
        withKey("design_title"),          withKey("session_index"),
        withKey("session_title"),         {"activity_index", "N° d’activité", ActivityNumber},
        withKey("activity_instructions"),
    };
    return columns;
}

const TableColumn *TableColumn::named(const QString &headerCell)
{
    static const QHash<QString, const TableColumn *> columns = columnsByName();
    // An unknown header gives a null pointer, which the caller has to expect.
    return columns.value(ImportValues::token(headerCell));
}
