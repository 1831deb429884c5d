#pragma once

#include <QList>
#include <QString>

/// One entry of a vocabulary: what is stored, and what the teacher reads.
struct Choice
{
    QString id;
    QString label;

    bool operator==(const Choice &) const = default;
};

/// An activity key that holds the id of one of its choices. The first choice is the default.
struct ChoiceField
{
    QString key;
    QList<Choice> choices;
};

/// The vocabularies that describe a scenario and its activities.
namespace Pedagogy {

[[nodiscard]] const QList<Choice> &types();
[[nodiscard]] const QList<Choice> &groups();
[[nodiscard]] const QList<Choice> &teaching();
[[nodiscard]] const QList<Choice> &rhythms();
[[nodiscard]] const QList<Choice> &locations();
[[nodiscard]] const QList<Choice> &evaluations();

/// The six lists above, in that order, each with its key.
[[nodiscard]] const QList<ChoiceField> &fields();

/// The list of that activity key, which must be one of the six.
[[nodiscard]] const QList<Choice> &choices(const QString &key);

/// How a whole scenario is delivered.
[[nodiscard]] const QList<Choice> &deliveryModes();

/// The five levels of the AI Assessment Scale, and what an activity says when it has none.
[[nodiscard]] const QList<Choice> &aiasLevels();
[[nodiscard]] const QList<Choice> &aiasStatuses();

/// The statuses, then the levels, each labelled with its digit, the separator and its name.
[[nodiscard]] QList<Choice> aiasChoices(const QString &separator);

[[nodiscard]] bool contains(const QString &id, const QList<Choice> &choices);

/// The label of the choice with this id, or the id itself when there is none.
[[nodiscard]] QString label(const QString &id, const QList<Choice> &choices);

}
