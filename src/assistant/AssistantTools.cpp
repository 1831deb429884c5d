/*
 * Carries out one tool call from the model against a working scenario and answers with a JSON
 * object. run() finds the handler by name and gives it a Call, which bundles the arguments, the
 * working scenario and the reference. Handlers that touch moments or activities edit copies, and
 * replaceMoments() stores the result only once validated() has accepted it. The catalogue checks
 * compare with the reference, so values that were already there pass even when no catalogue knows
 * them. Refused input ends in a thrown ScenarioError.
 */
#include "assistant/AssistantTools.h"

#include "assistant/AssistantCatalog.h"
#include "core/JSON.h"
#include "core/Unicode.h"
#include "core/Uuid.h"
#include "document/ScenarioDocument.h"
#include "interchange/export/PlannedTime.h"
#include "model/BloomCategory.h"
#include "model/CompetencyCatalog.h"
#include "model/ScenarioError.h"
#include "model/SchoolCatalog.h"

namespace {

// The most catalogue entries in one answer. The model gets the rest by sending nextOffset back as
// offset.
constexpr qsizetype pageSize = 40;

// The keys that an update may carry. A single key outside this list, such as id, makes
// updateActivity() refuse the whole change.
const QStringList editableKeys{"description",  "instructions", "notes",        "duration",       "type", "groupMode",
                               "teachingMode", "syncMode",     "locationMode", "evaluationMode", "aias", "tools"};

// Holds references only, so it must not outlive the run() call that builds it. Handlers may write
// through scenario alone.
struct Call
{
    const JSONObject &arguments;
    Scenario &scenario;
    const Scenario &reference;
};

void require(bool condition, const char *message)
{
    if (!condition)
        throw ScenarioError::invalid(message);
}

// An absent value gives the fallback, while one that asInteger() cannot convert becomes -1 and is
// refused. The maximum itself is accepted: with 3 moments, index 3 means after the last one.
qsizetype integer(const JSONValue *value, qsizetype fallback, qsizetype maximum)
{
    const qint64 index = value ? value->asInteger().value_or(-1) : fallback;
    require(index >= 0 && index <= maximum, "La position demandée est invalide.");
    return index;
}

// Hands over each member whole, so a nested list or object takes the place of the old one and is
// not merged with it. Types are not checked here; that is left to the strict decoding in
// validated().
void overlay(JSONRecord &record, const JSONValue &changes)
{
    for (const JSONMember &member : changes.toObject())
        record.fields.set(member.key, member.value);
}

/// Null unless the outcome has a text, a Bloom category and one of that category's verbs.
const BloomCategory *categoryOf(const JSONValue &outcome)
{
    const QList<BloomCategory> &categories = BloomCategory::bundled().value();
    const auto category = std::ranges::find(categories, outcome["category"].toString(), &BloomCategory::id);
    // The end test has to come first, because the verb test dereferences the iterator.
    const bool isSound = category != categories.end()
                         && category->verbs.contains(Unicode::normalized(outcome["verb"].toString()))
                         && !Unicode::isBlank(outcome["text"].toString());
    return isSound ? &*category : nullptr;
}

// Gathers the identifiers used anywhere in the reference, then accepts those and the catalogue's.
// An identifier that the catalogue lacks can therefore still move from one activity to another.
void checkCompetencies(const Scenario &candidate, const Scenario &reference)
{
    const CompetencyCatalog &catalog = CompetencyCatalog::bundled().value();
    QSet<QString> known;
    for (const Activity &activity : reference.activities()) {
        for (const JSONValue &id : activity.fields["tools"].toArray())
            known.insert(id.toString());
    }
    for (const Activity &activity : candidate.activities()) {
        for (const JSONValue &id : activity.fields["tools"].toArray()) {
            require(id.isString() && (known.contains(id.toString()) || catalog.competency(id.toString())),
                    "Une compétence ajoutée est inconnue. Consultez le catalogue et utilisez son identifiant exact.");
        }
    }
}

void checkOutcomes(const JSONObject &meta, const JSONObject &referenceMeta)
{
    const JSONValue *outcomes = meta.find("sliders");
    const JSONValue *former = referenceMeta.find("sliders");
    // An unchanged value is not looked at any further, even if it is not a list.
    if (!outcomes || (former && *outcomes == *former))
        return;
    require(outcomes->isArray(), "Les acquis d’apprentissage doivent être une liste.");
    const JSONArray known = referenceMeta["sliders"].toArray();
    for (const JSONValue &outcome : outcomes->toArray()) {
        // An outcome equal to one in the reference passes as it is. Altering any part of it, even
        // the text alone, submits it to the Bloom check.
        require(
            known.contains(outcome) || categoryOf(outcome),
            "Un acquis ajouté ou modifié doit utiliser une catégorie et un verbe de Bloom connus et un texte observable.");
    }
}

void checkSchool(const JSONObject &meta, const JSONObject &referenceMeta)
{
    const QString system = meta["schoolSystem"].toString();
    const QString level = meta["schoolLevel"].toString();
    const bool isUnchanged =
        system == referenceMeta["schoolSystem"].toString() && level == referenceMeta["schoolLevel"].toString();
    if (isUnchanged)
        return;
    const SchoolCatalog &catalog = SchoolCatalog::bundled().value();
    // Clearing both values is accepted. A level without a system does not stop here and goes on to
    // the catalogue check.
    if (system.isEmpty() && level.isEmpty())
        return;
    // The level is looked up under the given system, so one that belongs only to another system is
    // refused. A system without a level is accepted.
    require(Pedagogy::contains(system, SchoolCatalog::choices(catalog.systems))
                && (level.isEmpty() || Pedagogy::contains(level, SchoolCatalog::choices(catalog.levels.value(system)))),
            "Le système scolaire et le niveau doivent correspondre aux identifiants du catalogue.");
}

// Assigns only what validated() returns: a throw leaves the working scenario untouched, and a
// success replaces it with the decoded form, without its hidden keys.
void replaceMoments(const Call &call, const QList<Moment> &moments)
{
    Scenario candidate = call.scenario;
    candidate.setMoments(moments);
    call.scenario = AssistantTools::validated(candidate, call.reference);
}

Activity completedActivity(const JSONValue &given)
{
    require(given.isObject(), "Activité invalide.");
    Activity activity = Activity::blank();
    overlay(activity, given);
    // Must follow the overlay, so that an identifier sent by the model is replaced by a fresh one.
    activity.fields.set("id", Uuid::fresh());
    require(activity["type"] != "undefined" && activity["teachingMode"] != "undefined"
                && activity.aiasSelection() != "undecided" && !Unicode::isBlank(activity["description"])
                && !Unicode::isBlank(activity["instructions"]),
            "Définissez le type, l’enseignement, AIAS, la description et les consignes des nouvelles activités.");
    return activity;
}

// Adds up durations under each value of the key: activities of 10 and 20 minutes with value A and
// one of 5 with value B give A 30 and B 5.
JSONObject distribution(const QList<Activity> &activities, const QString &key)
{
    JSONObject minutes;
    for (const Activity &activity : activities)
        minutes.set(activity[key], minutes[activity[key]].toNumber() + activity.duration());
    return minutes;
}

JSONObject catalog(const Call &call)
{
    const JSONArray items = AssistantCatalog::items(call.arguments);
    const qsizetype offset = integer(call.arguments.find("offset"), 0, items.size());
    // With 100 items, offset 40 gives 40 entries and nextOffset 80; offset 80 gives the last 20
    // and a null nextOffset, since 120 is past the end.
    const qsizetype next = offset + pageSize;
    return {{"items", items.mid(offset, pageSize)},
            {"total", int(items.size())},
            {"nextOffset", next < items.size() ? JSONValue(int(next)) : JSONValue()}};
}

JSONObject analyze(const Call &call)
{
    return AssistantTools::analysis(call.scenario);
}

// Only the throw matters here. The validated copy is dropped, so the working scenario does not
// change.
JSONObject validate(const Call &call)
{
    (void)AssistantTools::validated(call.scenario, call.reference);
    return {{"valid", true}, {"scope", "Structure et identifiants ; la qualité pédagogique reste à apprécier."}};
}

JSONObject addOutcome(const Call &call)
{
    // The arguments use the same keys as a stored outcome, so they can be checked as one. The
    // check precedes the write, and a refusal changes nothing.
    const BloomCategory *category = categoryOf(call.arguments);
    require(category, "Choisissez une catégorie et un verbe du catalogue Bloom et formulez un acquis observable.");
    const QString id = Uuid::fresh();
    JSONArray outcomes = call.scenario.meta()["sliders"].toArray();
    // The category comes from the catalogue entry, but the verb is stored as the model wrote it,
    // although it was matched in normalized form.
    outcomes.append(JSONObject{{"id", id},
                               {"category", category->id},
                               {"categoryLabel", category->label},
                               {"verb", call.arguments["verb"]},
                               {"text", call.arguments["text"].toString().trimmed()}});
    call.scenario.setMetaValue("sliders", outcomes);
    return {{"outcome_id", id}};
}

JSONObject addMoment(const Call &call)
{
    const JSONValue given = call.arguments["moment"];
    require(!Unicode::isBlank(given["title"].toString()) && !given["activities"].toArray().isEmpty(),
            "Le nouveau moment doit avoir un titre et des activités complètes.");
    Moment moment = Moment::blank("Nouveau moment");
    overlay(moment, given);
    moment.fields.set("id", Uuid::fresh());
    QList<Activity> activities;
    JSONArray activityIDs;
    for (const JSONValue &element : given["activities"].toArray()) {
        activities.append(completedActivity(element));
        activityIDs.append(activities.last().id());
    }
    // Must follow the overlay, which has put the activities into the moment as they were sent,
    // without completion or fresh identifiers.
    moment.setActivities(activities);

    QList<Moment> moments = call.scenario.moments();
    // Without an index the moment goes to the end; index 0 puts it first.
    moments.insert(integer(call.arguments.find("index"), moments.size(), moments.size()), moment);
    replaceMoments(call, moments);
    return {{"moment_id", moment.id()}, {"minutes", moment.duration()}, {"activity_ids", activityIDs}};
}

JSONObject updateActivity(const Call &call)
{
    const QString id = call.arguments["activity_id"].toString();
    const JSONObject changes = call.arguments["changes"].toObject();
    // Taking the editable keys away leaves the forbidden ones, so the remainder has to be empty.
    require(!id.isEmpty() && !changes.isEmpty() && changes.without(editableKeys).isEmpty(),
            "Précisez l’activité et uniquement les champs modifiables ; son identifiant doit être conservé.");
    QList<Moment> moments = call.scenario.moments();
    for (Moment &moment : moments) {
        // The edit is made on a local list and counts only once setActivities() has put it back
        // and replaceMoments() has stored the moments.
        QList<Activity> activities = moment.activities();
        const qsizetype index = indexOfId(activities, id);
        if (index < 0)
            continue;
        overlay(activities[index], changes);
        moment.setActivities(activities);
        replaceMoments(call, moments);
        return {{"activity_id", id}, {"updated", true}};
    }
    throw ScenarioError::invalid("Cette activité n’existe pas dans le scénario préparé.");
}

}

JSONObject AssistantTools::run(const QString &name, const JSONObject &arguments, Scenario &scenario,
                               const Scenario &reference)
{
    static const QHash<QString, JSONObject (*)(const Call &)> tools{
        {"catalog", catalog},        {"analyze", analyze},      {"validate", validate},
        {"add_outcome", addOutcome}, {"add_moment", addMoment}, {"update_activity", updateActivity},
    };
    // Has to precede the lookup: for an unknown name the constant hash would give a null function
    // pointer, which the next line would call.
    require(tools.contains(name), "Cet outil n’est pas disponible dans Trevalune.");
    return tools[name]({arguments, scenario, reference});
}

Scenario AssistantTools::validated(const Scenario &candidate, const Scenario &reference)
{
    // Writing the candidate out and reading it back lets the strict decoder judge the fields that
    // overlay() set unchecked. The catalogue checks then read the decoded form.
    const QByteArray bytes = JSON::pretty(ScenarioDocument::withoutHiddenKeys(candidate).fields);
    Scenario decoded = Scenario::decode(bytes, Validation::Strict);
    checkCompetencies(decoded, reference);
    checkOutcomes(decoded.meta(), reference.meta());
    checkSchool(decoded.meta(), reference.meta());
    return decoded;
}

JSONObject AssistantTools::analysis(const Scenario &scenario)
{
    const QList<Moment> moments = scenario.moments();
    const QList<Activity> activities = scenario.activities();
    JSONArray withoutObjectives;
    for (const Moment &moment : moments) {
        if (moment["objectives"].isEmpty())
            withoutObjectives.append(moment.id());
    }
    // The three distributions go over the same activities, so each adds up to the same total.
    return {{"minutes", scenario.duration()},
            {"planned_minutes", PlannedTime::of(scenario).totalMinutes()},
            {"activities", int(activities.size())},
            {"moments", int(moments.size())},
            {"minutes_by_type", distribution(activities, "type")},
            {"minutes_by_evaluation", distribution(activities, "evaluationMode")},
            {"minutes_by_group", distribution(activities, "groupMode")},
            {"moments_without_objectives", withoutObjectives}};
}
