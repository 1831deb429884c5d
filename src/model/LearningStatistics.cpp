/*
 * Adds up the minutes of a scenario's activities by choice and turns the totals into coloured
 * slices, in the order of the choices. The public methods supply the choices and the way to read
 * an activity's own; the summing is shared.
 */
#include "model/LearningStatistics.h"

#include "model/TypeColors.h"

#include <QHash>

namespace {

QList<LearningSlice> distribute(const Scenario &scenario, const QList<Choice> &choices, const auto &choiceOf)
{
    QHash<QString, double> minutesByChoice;
    for (const Activity &activity : scenario.activities())
        minutesByChoice[choiceOf(activity)] += activity.duration();

    using LearningStatistics::palette;
    QList<LearningSlice> slices;
    for (qsizetype index = 0; index < choices.size(); ++index) {
        const Choice &choice = choices[index];
        // A choice without minutes gets no slice, and an activity whose value is not among the
        // choices counts in none. The colour follows the position among all choices, so the third
        // keeps the third colour even when the first two are unused; past the palette's end,
        // colours repeat.
        if (const double minutes = minutesByChoice.value(choice.id); minutes > 0)
            slices.append({choice.id, choice.label, minutes, palette[index % palette.size()]});
    }
    return slices;
}

}

QList<LearningSlice> LearningStatistics::slices(const Scenario &scenario, const QString &key,
                                                const QList<Choice> &choices)
{
    QList<LearningSlice> slices =
        distribute(scenario, choices, [&](const Activity &activity) { return activity[key]; });
    if (key == "type") {
        // Types have colours of their own, which replace those of the palette.
        for (LearningSlice &slice : slices)
            slice.color = StudioStyle::hex(slice.id);
    }
    return slices;
}

QList<LearningSlice> LearningStatistics::aias(const Scenario &scenario)
{
    QList<Choice> choices;
    // The ids must be the texts that `aiasSelection` returns, or the minutes would match no
    // choice.
    for (const Choice &level : Pedagogy::aiasLevels())
        choices.append({level.id, "AIAS " + level.id});
    choices += Pedagogy::aiasStatuses();
    return distribute(scenario, choices, [](const Activity &activity) { return activity.aiasSelection(); });
}
