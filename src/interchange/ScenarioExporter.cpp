/*
 * Reduces a scenario to the chosen moments and the audience, then passes the result to the writer
 * of the requested format. The reduction comes before the choice of format, so the writers called
 * from there receive the same restricted scenario. Student versions are assembled by copying named
 * fields into blank objects, from activity to moment to scenario.
 */
#include "interchange/ScenarioExporter.h"

#include "interchange/export/ExportHTML.h"
#include "interchange/export/ExportWord.h"
#include "richtext/RichText.h"

namespace {

// Starting from a blank activity means that a field added to the model later stays out of student
// files until its key is listed here.
Activity forStudents(const Activity &source)
{
    Activity activity = Activity::blank();
    for (const char *key : {"id", "type", "instructions"})
        activity.fields.set(key, source[key]);
    activity.setDuration(source.duration());
    return activity;
}

// Of the moment's own fields, just the title and the id are carried over; its objectives,
// intentions and notes are left behind.
Moment forStudents(const Moment &source)
{
    QList<Activity> activities;
    for (const Activity &activity : source.activities())
        activities.append(forStudents(activity));
    Moment moment = Moment::blank(source["title"]);
    moment.fields.set("id", source.id());
    moment.setActivities(activities);
    return moment;
}

QByteArray html(const Scenario &scenario, Audience audience)
{
    // The Markdown version passes the field texts unchanged, so searching it finds a formula in
    // whichever exported field it stands. A page without one does without typesetting.
    const bool hasMath = RichText::containsMath(ScenarioExporter::markdown(scenario, audience));
    const auto math = hasMath ? ExportHTML::Math::Typeset : ExportHTML::Math::None;
    return ExportHTML::document(scenario, audience, math, QDateTime::currentDateTime());
}

}

QByteArray ScenarioExporter::data(const Scenario &scenario, ScenarioFormat format, Audience audience,
                                  const QSet<QString> &moments)
{
    const Scenario visible = scoped(scenario, audience, moments);
    switch (format) {
    case ScenarioFormat::Json:
        return Scenario::encode(visible.fields);
    case ScenarioFormat::Markdown:
        return markdown(visible, audience).toUtf8();
    case ScenarioFormat::Html:
        return html(visible, audience);
    case ScenarioFormat::Word:
        return ExportWord::document(visible, audience, QDateTime::currentDateTime());
    case ScenarioFormat::Excel:
        return excel(visible, audience);
    case ScenarioFormat::Csv:
        return csv(visible, audience);
    }
    // A new format needs its own case above, because reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}

Scenario ScenarioExporter::scoped(const Scenario &scenario, Audience audience, const QSet<QString> &moments)
{
    QList<Moment> kept;
    for (const Moment &moment : scenario.moments()) {
        // Ids that match no moment are ignored, and an empty set gives a scenario without moments.
        if (moments.contains(moment.id()))
            kept.append(audience == Audience::Students ? forStudents(moment) : moment);
    }
    // Teachers keep the scenario's other fields. For students this copy is replaced by a blank
    // scenario that receives the name alone.
    Scenario result = scenario;
    if (audience == Audience::Students) {
        result = Scenario::blank();
        result.setMetaValue("name", scenario.name());
    }
    result.setMoments(kept);
    return result;
}
