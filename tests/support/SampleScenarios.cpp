/*
 * Builds scenarios from arithmetic on an activity's index, with no randomness or clock, so that
 * two runs give equal data. Moments are assembled from runs of consecutive activities, and a
 * finished scenario can then be varied one activity value at a time.
 */
#include "support/SampleScenarios.h"

#include "model/Pedagogy.h"
#include "model/ScenarioBindings.h"

namespace {

constexpr int activitiesPerMoment = 5;

// The modulos cycle through the possible values: index 7 lasts 5 + 5 * (7 % 6) = 10 minutes, has
// AIAS selection 1 + 7 % 5 = 3, and takes choice 8 % size of each choice field.
Activity generatedActivity(int index)
{
    Activity activity = Activity::blank();
    activity.fields.set("id", QString("a%1").arg(index));
    for (const ChoiceField &field : Pedagogy::fields())
        activity.fields.set(field.key, field.choices[(index + 1) % field.choices.size()].id);
    activity.setDuration(5 + 5 * (index % 6));
    activity.setAiasSelection(QString::number(1 + index % 5));
    activity.fields.set("description",
                        QString("Les élèves étudient le **document %1** et en dégagent l’idée principale.").arg(index));
    activity.fields.set("instructions",
                        "- Lisez le texte en silence.\n- Relevez *trois* arguments.\n- Comparez vos réponses.");
    return activity;
}

}

Scenario SampleScenarios::generated(int activityCount)
{
    QList<Moment> moments;
    for (int first = 0; first < activityCount; first += activitiesPerMoment) {
        Moment moment = Moment::blank(QString("Étape %1").arg(moments.size() + 1));
        moment.fields.set("id", QString("m%1").arg(moments.size()));
        moment.fields.set("objectives", "Comprendre un texte argumentatif et en discuter la thèse.");
        QList<Activity> activities;
        // The last moment takes what is left: 12 activities give moments of 5, 5 and 2.
        for (int index = first; index < std::min(first + activitiesPerMoment, activityCount); ++index)
            activities.append(generatedActivity(index));
        moment.setActivities(activities);
        moments.append(moment);
    }
    Scenario scenario = Scenario::blank();
    scenario.setMetaValue("name", "Argumenter à l’écrit");
    scenario.setMoments(moments);
    return scenario;
}

Scenario SampleScenarios::withActivityValue(const Scenario &scenario, const QString &id, const QString &key,
                                            const JSONValue &value)
{
    const auto copy = Binding<Scenario>::holding(scenario);
    // The edit goes through the binding found by id, and the changed scenario is then read back
    // from the same holder.
    ScenarioBindings::activity(copy, id).update([&](Activity &activity) { activity.fields.set(key, value); });
    return copy.get();
}
