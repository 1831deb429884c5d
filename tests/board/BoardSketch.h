#pragma once

#include "model/Scenario.h"

#include <QStringList>

/// The structure of a scenario as one line of ids: "A:a,b B: C:c" is three moments, the second one empty.
namespace BoardSketch {

/// Each moment is titled with its id, and each activity described by its own.
[[nodiscard]] inline Scenario scenario(const QString &sketch)
{
    QList<Moment> moments;
    for (const QString &word : sketch.split(' ', Qt::SkipEmptyParts)) {
        Moment moment = Moment::blank(word.section(':', 0, 0));
        moment.fields.set("id", moment["title"]);
        QList<Activity> activities;
        for (const QString &id : word.section(':', 1).split(',', Qt::SkipEmptyParts)) {
            activities.append(Activity::blank());
            activities.last().fields.set("id", id);
            activities.last().fields.set("description", id);
        }
        moment.setActivities(activities);
        moments.append(moment);
    }
    Scenario scenario = Scenario::blank();
    scenario.setMoments(moments);
    return scenario;
}

/// An id that the application made up is written "*".
[[nodiscard]] inline QString of(const Scenario &scenario)
{
    const auto name = [](const JSONRecord &record) { return record.id().size() == 36 ? "*" : record.id(); };
    QStringList words;
    for (const Moment &moment : scenario.moments()) {
        QStringList ids;
        for (const Activity &activity : moment.activities())
            ids.append(name(activity));
        words.append(name(moment) + ':' + ids.join(','));
    }
    return words.join(' ');
}

}
