/*
 * Gives typed access to the JSON of a scenario. Getters build their results from the fields on
 * each call and keep no cache, so totals follow the latest edit but cost a walk over the moments.
 * Changes to a returned value count once the matching setter stores them.
 */
#include "model/Scenario.h"

Scenario Scenario::blank()
{
    return {{{"meta", JSONObject{{"name", untitled}, {"uiLanguage", "fr"}, {"dayHours", 7}, {"sliders", JSONArray()}}},
             {"sessions", JSONArray()},
             {"allNotesExpanded", false},
             {"intentionsCollapsed", false},
             {"topPanelCollapsed", true}}};
}

JSONObject Scenario::meta() const
{
    return fields["meta"].toObject();
}

void Scenario::setMeta(const JSONObject &meta)
{
    fields.set("meta", meta);
}

void Scenario::setMetaValue(const QString &key, const JSONValue &value)
{
    // meta() returns a copy, so the changed object has to be stored again; the other parameters go
    // back with it.
    JSONObject changed = meta();
    changed.set(key, value);
    setMeta(changed);
}

QString Scenario::name() const
{
    return meta()["name"].toString();
}

QList<Moment> Scenario::moments() const
{
    return recordsOf<Moment>(fields["sessions"]);
}

void Scenario::setMoments(const QList<Moment> &moments)
{
    fields.set("sessions", arrayOf(moments));
}

QSet<QString> Scenario::momentIDs() const
{
    // Moments that share an id count once here, so the set can be smaller than the list of
    // moments.
    QSet<QString> ids;
    for (const Moment &moment : moments())
        ids.insert(moment.id());
    return ids;
}

QList<Activity> Scenario::activities() const
{
    QList<Activity> all;
    for (const Moment &moment : moments())
        all += moment.activities();
    return all;
}

qsizetype Scenario::activityCount() const
{
    qsizetype count = 0;
    // Counting the raw array avoids building an activity record for each element.
    for (const Moment &moment : moments())
        count += moment.fields[QStringLiteral("activities")].toArray().size();
    return count;
}

double Scenario::duration() const
{
    double minutes = 0;
    for (const Moment &moment : moments())
        minutes += moment.duration();
    return minutes;
}
