/*
 * Answers the model's catalogue lookups with JSON lists. Competencies are searched by their own
 * catalogue within a chosen framework; the other topics are built whole and then filtered on their
 * text. The ids returned by one topic serve as arguments for the next: a framework and group id
 * for competencies, a system id for school levels. Bad arguments throw errors that name the
 * catalogue to consult or the valid choices.
 */
#include "assistant/AssistantCatalog.h"

#include "core/Unicode.h"
#include "model/BloomCategory.h"
#include "model/CompetencyCatalog.h"
#include "model/ScenarioError.h"
#include "model/SchoolCatalog.h"

namespace {

JSONArray frameworks()
{
    JSONArray items;
    for (const CompetencyCatalog::Framework &framework : CompetencyCatalog::bundled()->frameworks) {
        JSONArray groups;
        // Groups travel with their framework, so one lookup yields both ids that a competency
        // search can take.
        for (const CompetencyCatalog::Group &group : framework.groups)
            groups.append(JSONObject{{"id", group.id}, {"label", group.labelFr}});
        items.append(JSONObject{{"id", framework.id}, {"label", framework.labelFr}, {"groups", groups}});
    }
    return items;
}

JSONArray competencies(const QString &frameworkID, const QString &groupID, const QString &search)
{
    const CompetencyCatalog &catalog = CompetencyCatalog::bundled().value();
    const CompetencyCatalog::Framework *framework = catalog.framework(frameworkID);
    if (!framework)
        throw ScenarioError::invalid(
            "Choisissez un référentiel du catalogue frameworks avant de chercher ses compétences.");
    // An empty group passes and leaves the search open to the framework; a group from another
    // framework is refused, so that the model learns of the mix-up instead of reading an empty
    // result.
    if (!groupID.isEmpty() && std::ranges::count(framework->groups, groupID, &CompetencyCatalog::Group::id) == 0)
        throw ScenarioError::invalid("Choisissez un domaine appartenant au référentiel sélectionné.");
    JSONArray items;
    for (const CompetencyCatalog::Competency &competency : catalog.matching(frameworkID, groupID, search)) {
        items.append(JSONObject{{"id", competency.id},
                                {"code", competency.code},
                                {"label", competency.labelFr},
                                {"description", competency.descriptionFr},
                                {"groupId", competency.groupId},
                                {"context", catalog.context(competency)}});
    }
    return items;
}

JSONArray options(const QList<SchoolCatalog::Option> &listed)
{
    JSONArray items;
    for (const Choice &choice : SchoolCatalog::choices(listed))
        items.append(JSONObject{{"id", choice.id}, {"label", choice.label}});
    return items;
}

JSONArray schoolLevels(const QString &system)
{
    const SchoolCatalog &catalog = SchoolCatalog::bundled().value();
    // Checked first, because looking up an unknown system would give an empty list, which the
    // model could take for a system without levels.
    if (!Pedagogy::contains(system, SchoolCatalog::choices(catalog.systems)))
        throw ScenarioError::invalid("Choisissez un système scolaire du catalogue school_systems.");
    return options(catalog.levels.value(system));
}

JSONArray bloom()
{
    JSONArray items;
    for (const BloomCategory &category : BloomCategory::bundled().value()) {
        const JSONArray verbs(category.verbs.begin(), category.verbs.end());
        items.append(JSONObject{{"id", category.id}, {"label", category.label}, {"verbs", verbs}});
    }
    return items;
}

JSONArray wholeTopic(const QString &topic, const JSONObject &arguments)
{
    if (topic == "frameworks")
        return frameworks();
    if (topic == "school_systems")
        return options(SchoolCatalog::bundled()->systems);
    if (topic == "school_levels")
        return schoolLevels(arguments["system"].toString());
    if (topic == "bloom")
        return bloom();
    // The message also lists competencies, which items() handles before it gets here.
    throw ScenarioError::invalid(
        "Catalogue inconnu. Utilisez frameworks, competencies, school_systems, school_levels ou bloom.");
}

// Gathers the strings of a value at any depth, leaving out member names, numbers and booleans. An
// item with label "Analyser" and verbs "comparer" and "classer" gives "Analyser comparer classer"
// after its id, so a search for a verb finds its category, and one for a group's label finds the
// whole framework.
QString searchable(const JSONValue &value)
{
    if (value.isString())
        return value.toString();
    QStringList texts;
    for (const JSONValue &element : value.toArray())
        texts.append(searchable(element));
    for (const JSONMember &member : value.toObject())
        texts.append(searchable(member.value));
    return texts.join(' ');
}

}

JSONArray AssistantCatalog::items(const JSONObject &arguments)
{
    const QString topic = arguments["topic"].toString();
    const QString search = arguments["search"].toString().trimmed();
    if (topic == "competencies")
        return competencies(arguments["framework"].toString(), arguments["group"].toString(), search);
    JSONArray kept = wholeTopic(topic, arguments);
    const QString wanted = Unicode::folded(search);
    // Both sides are folded so that they compare alike. An empty search is contained in any text
    // and removes nothing.
    kept.removeIf([&](const JSONValue &item) { return !Unicode::folded(searchable(item)).contains(wanted); });
    return kept;
}
