/*
 * Turns the bytes of a JSON file into a scenario, choosing one of three readers by the keys at the
 * root. Our own documents go to Scenario::fromJSON() once their sessions and activities are
 * counted, while the other two kinds are rebuilt field by field on top of blank objects. For LDJ,
 * sizes flow downwards: the class size is the fallback for a session, and the session size decides
 * the group mode of its activities. Each reader spends from its own ImportBudget, and a structure
 * that does not fit is refused through require().
 */
#include "interchange/import/ScenarioJSONReader.h"

#include "core/JSON.h"
#include "interchange/import/ImportBudget.h"
#include "interchange/import/ImportValues.h"
#include "interchange/layout/DecimalText.h"

namespace {

void require(bool condition, const char *message)
{
    if (!condition)
        throw ScenarioError::invalid(message);
}

// Only a missing title gives the default; one that is present but empty is kept.
JSONValue titleOf(const JSONValue &value)
{
    return value.toObject().contains("title") ? value["title"] : Scenario::untitled;
}

Scenario studentInstructions(const JSONValue &root)
{
    ImportBudget budget;
    QList<Moment> moments;
    for (const JSONValue &session : root["sessions"].toArray()) {
        require(session["activities"].isArray(), "Le fichier de consignes contient une séance invalide.");
        const JSONArray elements = session["activities"].toArray();
        // A session costs one unit plus one for each activity, so three activities cost 4. The
        // cost is spent before the activities are built.
        budget.spend(1 + elements.size());
        QList<Activity> activities;
        for (const JSONValue &element : elements) {
            require(element.isObject(), "Activité invalide.");
            activities.append(Activity::blank());
            activities.last().fields.set("instructions", element["instructions"].toString());
        }
        moments.append(Moment::blank(titleOf(session).toString()));
        moments.last().setActivities(activities);
    }
    Scenario scenario = Scenario::blank();
    scenario.setMetaValue("name", titleOf(root));
    scenario.setMoments(moments);
    return scenario;
}

/// LDJ files hold numbers and flags sometimes as such and sometimes as text.
QString string(const JSONValue &value)
{
    if (value.isNumber())
        return DecimalText::of(value.toNumber());
    if (value.isBool())
        return value.isTrue() ? "true" : "false";
    return value.toString();
}

// Both the JSON value true and the text "true" count as set. Anything else does not, including the
// number 1, which becomes the text "1".
bool flag(const JSONValue &value)
{
    return string(value) == "true";
}

// The fallback serves when the size is missing or is not a number.
double groupSize(const JSONValue &owner, double fallback)
{
    return DecimalText::parse(string(owner["groupSize"])).value_or(fallback);
}

QStringList resources(const JSONValue &owner)
{
    QStringList texts;
    for (const JSONValue &resource : owner["resources"].toArray())
        texts.append(resource.toString());
    return texts;
}

// In a session of 24, an activity for 4 gives "subgroups", one for 24 gives "whole", and one for 1
// or without a size gives "individual". An activity that shares the session's size takes 24 and so
// gives "whole".
QString groupMode(const JSONValue &activity, double sessionSize)
{
    const double size = flag(activity["groupSizeSameAsSession"]) ? sessionSize : groupSize(activity, 0);
    if (size <= 1)
        return "individual";
    // The lower bound of 2 serves sessions whose own size is 0 or 1: there, an activity for 2 or
    // more counts as the whole group.
    const bool isEveryone = flag(activity["groupSizeSameAsSession"]) || size >= std::max(sessionSize, 2.0);
    return isEveryone ? "whole" : "subgroups";
}

Activity ldjActivity(const JSONValue &source, double sessionSize)
{
    require(source.isObject(), "Activité LDJ invalide.");
    // The presence of the key decides, not its content: an empty "instructions" still wins over
    // "studentInstructions".
    const bool hasInstructions = source.toObject().contains("instructions");
    // These are set over the defaults of a blank activity. A duration that cannot be read throws
    // here and ends the whole import.
    const JSONMember members[] = {
        {"type", ImportValues::choice(string(source["type"]), "type")},
        {"duration", ImportValues::duration(string(source["duration"]))},
        {"groupMode", groupMode(source, sessionSize)},
        {"teachingMode", flag(source["tutorAvailable"]) ? "undefined" : "independent"},
        {"syncMode", flag(source["syncActivity"]) ? "sync" : "async"},
        {"locationMode", flag(source["onlineActivity"]) ? "online" : "onsite"},
        {"evaluationMode", ImportValues::choice(string(source["assessmentType"]), "evaluationMode")},
        {"description", string(source["description"])},
        {"instructions", string(source[hasInstructions ? "instructions" : "studentInstructions"])},
        {"notes", resources(source).join('\n')},
    };
    Activity activity = Activity::blank();
    for (const auto &[key, value] : members)
        activity.fields.set(key, value);
    return activity;
}

Moment ldjSession(const JSONValue &source, qsizetype number, double classSize)
{
    require(source.isObject(), "Séance LDJ invalide.");
    // A session without "slas" is accepted and has no activities, but a "slas" that is not a list
    // is refused.
    require(source["slas"].isArray() || !source.toObject().contains("slas"),
            "La séance LDJ doit contenir une liste d’activités.");
    const QString title = string(source["title"]);
    Moment moment = Moment::blank(title.isEmpty() ? "Séance " + QString::number(number) : title);
    moment.fields.set("intentions", string(source["teachingMethod"]));

    // Empty texts are removed before joining, so a session with resources but no notes does not
    // begin with blank lines.
    QStringList notes = QStringList{string(source["notes"])} + resources(source);
    notes.removeAll(QString());
    moment.fields.set("notes", notes.join("\n\n"));

    const double sessionSize = groupSize(source, classSize);
    QList<Activity> activities;
    for (const JSONValue &element : source["slas"].toArray())
        activities.append(ldjActivity(element, sessionSize));
    moment.setActivities(activities);
    return moment;
}

Scenario ldj(const JSONValue &root)
{
    // Each pair holds the LDJ key, then the scenario's key for the same value. All of these are
    // stored as text, even the group size, which is read again as a number further down for the
    // sessions.
    constexpr std::pair<const char *, const char *> parameters[] = {
        {"name", "name"},     {"description", "description"}, {"topic", "command"},
        {"aims", "personas"}, {"author", "designers"},        {"groupSize", "sizeClass"},
    };
    Scenario scenario = Scenario::blank();
    for (const auto &[theirs, ours] : parameters)
        scenario.setMetaValue(ours, string(root[theirs]));
    scenario.setMetaValue("modeDelivery", ImportValues::choice(string(root["modeOfDelivery"]), "locationMode"));
    ImportValues::learningTime(string(root["learningTime"]), scenario);

    // One budget covers both the outcomes and the sessions, so they draw on the same allowance.
    ImportBudget budget;
    JSONArray outcomes;
    for (const JSONValue &outcome : root["outcomes"].toArray()) {
        budget.spend();
        outcomes.append(ImportValues::outcome(string(outcome["details"]), string(outcome["verb"])));
    }
    scenario.setMetaValue("sliders", outcomes);

    const double classSize = groupSize(root, 0);
    QList<Moment> moments;
    for (const JSONValue &session : root["activities"].toArray()) {
        budget.spend(1 + session["slas"].toArray().size());
        // The size before appending, plus one, gives the session's position from 1, which names it
        // when it has no title: the third becomes "Séance 3".
        moments.append(ldjSession(session, moments.size() + 1, classSize));
    }
    scenario.setMoments(moments);
    return scenario;
}

}

Scenario ScenarioJSONReader::json(const QByteArray &bytes)
{
    const JSONObject root = JSON::parse(bytes).toObject();
    // The order of the tests matters: a root with both "sessions" and "meta" is read as our own
    // document, whatever other keys it has.
    if (root.contains("sessions") && root.contains("meta"))
        return native(root);
    if (root["exportType"] == "student_instructions" && root["sessions"].isArray())
        return studentInstructions(root);
    require(root["activities"].isArray(), "Ce fichier ne contient pas de scénario JSON ou LDJ reconnu.");
    return ldj(root);
}

Scenario ScenarioJSONReader::native(const JSONValue &document)
{
    // The whole document is counted before the model is built from it. Two sessions with three
    // activities and none cost 4 + 1 = 5.
    ImportBudget budget;
    for (const JSONValue &session : document["sessions"].toArray())
        budget.spend(1 + session["activities"].toArray().size());
    return Scenario::fromJSON(document);
}
