/*
 * Builds the JSON that tells the model where a field stands. Scenario, moment and activity are
 * written independently, and a level that the context does not hold is left out altogether. Each
 * is cut down to a list of named fields, and stored identifiers are exchanged for labels on the
 * way.
 */
#include "assistant/fieldhelp/FieldAIContext.h"

#include "model/Pedagogy.h"
#include "model/SchoolCatalog.h"

namespace {

// Keys that the object lacks are absent from the result too, so nothing is sent as a null
// placeholder.
JSONObject keeping(const JSONObject &object, const QStringList &keys)
{
    JSONObject kept;
    for (const auto &[key, value] : object) {
        if (keys.contains(key))
            kept.set(key, value);
    }
    return kept;
}

/// A value that is none of the options stays as it is.
void putLabel(JSONObject &object, const QString &key, const QList<SchoolCatalog::Option> &options)
{
    const auto option = std::ranges::find(options, object[key].toString(), &SchoolCatalog::Option::value);
    if (option != options.end())
        object.set(key, option->choice().label);
}

JSONObject scenarioPayload(const Scenario &scenario)
{
    const JSONObject meta = scenario.meta();
    JSONObject payload =
        keeping(meta, {"name", "description", "personas", "schoolSystem", "schoolLevel", "sizeClass", "modeDelivery",
                       "learningDays", "learningHours", "learningMinutes", "dayHours", "teacherMaterials"});
    // Without the catalogue the identifiers go out unchanged, which does not stop the request.
    if (const Result<SchoolCatalog> &catalog = SchoolCatalog::bundled()) {
        putLabel(payload, "schoolSystem", catalog->systems);
        // The levels are listed per school system. The system is read from `meta`, because in
        // `payload` its identifier may already have become a label.
        putLabel(payload, "schoolLevel", catalog->levels.value(meta["schoolSystem"].toString()));
    }
    JSONArray outcomes;
    for (const JSONValue &outcome : meta["sliders"].toArray())
        outcomes.append(keeping(outcome.toObject(), {"text", "categoryLabel", "verb"}));
    payload.set("outcomes", outcomes);
    return payload;
}

JSONObject activityPayload(const Activity &activity)
{
    JSONObject payload{{"description", activity["description"]},
                       {"instructions", activity["instructions"]},
                       {"duration", activity.duration()}};
    for (const auto &[key, choices] : Pedagogy::fields())
        payload.set(key, Pedagogy::label(activity[key], choices));
    return payload;
}

JSONArray outline(const Moment &moment)
{
    JSONArray activities;
    // Filtering the finished payload, rather than the activity itself, keeps the computed duration
    // and the labels.
    for (const Activity &activity : moment.activities())
        activities.append(keeping(activityPayload(activity), {"description", "duration", "type"}));
    return activities;
}

}

JSONObject FieldAIContext::payload() const
{
    JSONObject payload;
    if (scenario)
        payload.set("scenario", scenarioPayload(*scenario));
    if (moment) {
        JSONObject summary = keeping(moment->fields, {"title", "objectives", "intentions"});
        summary.set("duration", moment->duration());
        // When one activity is in question it is given in full below, and its siblings are not
        // listed.
        if (!activity)
            summary.set("activities", outline(*moment));
        payload.set("moment", summary);
    }
    if (activity)
        payload.set("activity", activityPayload(*activity));
    return payload;
}
