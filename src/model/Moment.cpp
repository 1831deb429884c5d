/*
 * Reads and writes a moment through its JSON fields, and sums its activities for the duration and
 * the main type. The list from activities() is a copy, so an edit to it takes effect once
 * setActivities() stores it.
 */
#include "model/Moment.h"

#include "core/Uuid.h"

#include <QMap>

Moment Moment::blank(const QString &title)
{
    return {{{{"id", Uuid::fresh()},
              {"title", title},
              {"objectives", ""},
              {"intentions", ""},
              {"notes", ""},
              {"notesExpanded", false},
              {"activities", JSONArray()}}}};
}

QList<Activity> Moment::activities() const
{
    return recordsOf<Activity>(fields[QStringLiteral("activities")]);
}

void Moment::setActivities(const QList<Activity> &activities)
{
    fields.set(QStringLiteral("activities"), arrayOf(activities));
}

double Moment::duration() const
{
    double minutes = 0;
    for (const Activity &activity : activities())
        minutes += activity.duration();
    return minutes;
}

QString Moment::mainType() const
{
    QMap<QString, double> minutesByType;
    for (const Activity &activity : activities())
        minutesByType[activity["type"]] += activity.duration();
    // The map is sorted by type id and the first maximum wins, so "discuss" and "read" with 30
    // minutes each give "discuss".
    return minutesByType.isEmpty() ? "undefined" : std::max_element(minutesByType.begin(), minutesByType.end()).key();
}
