/*
 * Decodes the catalogue of competencies, then finds, filters, groups and labels them. A competency
 * names its framework and group by id only, so each use looks them up again; an id that matches
 * nothing gives null, and the labels then fall back on what is known. The pointers handed out lead
 * into the catalogue's own lists and last no longer than those.
 */
#include "model/CompetencyCatalog.h"

#include "model/CatalogFile.h"
#include "model/SearchWords.h"

#include <algorithm>

using namespace CatalogFile;
using Competency = CompetencyCatalog::Competency;
using Framework = CompetencyCatalog::Framework;
using Group = CompetencyCatalog::Group;

namespace {

// The values are given by position, so their order must follow the members of `Group`: two texts
// swapped would still compile.
Group decodeGroup(const JSONValue &value)
{
    return {text(value["id"]), text(value["labelFr"]), optionalText(value["labelEn"]), text(value["sourceUrl"])};
}

Framework decodeFramework(const JSONValue &value)
{
    return {text(value["id"]), text(value["labelFr"]), optionalText(value["labelEn"]),
            list(value["groups"], decodeGroup), text(value["sourceUrl"])};
}

// Aliases may be absent and then read as an empty list, while a missing English text stays empty
// as an optional. Any other missing key throws and refuses the catalogue.
Competency decodeCompetency(const JSONValue &value)
{
    return {.id = text(value["id"]),
            .frameworkId = text(value["frameworkId"]),
            .groupId = text(value["groupId"]),
            .code = text(value["code"]),
            .labelFr = text(value["labelFr"]),
            .labelEn = optionalText(value["labelEn"]),
            .aliases = value["aliases"].isNull() ? QStringList() : list(value["aliases"], text),
            .descriptionFr = text(value["descriptionFr"]),
            .descriptionEn = optionalText(value["descriptionEn"]),
            .sourceUrl = text(value["sourceUrl"])};
}

template <typename Entry>
const Entry *withId(const QList<Entry> &entries, const QString &id)
{
    // A linear search, in which the first of two equal ids wins. The pointer leads into `entries`,
    // so the list passed in must outlive it.
    const auto found = std::ranges::find(entries, id, &Entry::id);
    return found == entries.end() ? nullptr : &*found;
}

// The group is sought within its own framework, so two frameworks can use the same group id
// without being confused.
const Group *groupOf(const Competency &competency, const Framework *framework)
{
    return framework ? withId(framework->groups, competency.groupId) : nullptr;
}

// Joins the French and English texts, so that a search in either language finds the competency.
// The spaces between them keep the last word of one text from running into the next. Without a
// framework there is no group either, and only the competency's own texts count.
QString searchText(const Competency &competency, const Framework *framework)
{
    QStringList texts{competency.id,
                      competency.code,
                      competency.labelFr,
                      competency.labelEn.value_or(""),
                      competency.descriptionFr,
                      competency.descriptionEn.value_or("")};
    texts += competency.aliases;
    if (framework)
        texts += {framework->labelFr, framework->labelEn.value_or("")};
    if (const Group *group = groupOf(competency, framework))
        texts += {group->labelFr, group->labelEn.value_or("")};
    return SearchWords::folded(texts.join(' '));
}

}

const Result<CompetencyCatalog> &CompetencyCatalog::bundled()
{
    // The first call loads and later calls share the outcome, a failure included, so the file is
    // not tried again.
    static const auto catalog = load(Bundle::module());
    return catalog;
}

Result<CompetencyCatalog> CompetencyCatalog::load(const Bundle &bundle)
{
    return Result<CompetencyCatalog>::of([&] {
        const JSONValue root =
            read(bundle, "competencies.json", "Le catalogue de compétences est absent de l’application.");
        return CompetencyCatalog{list(root["frameworks"], decodeFramework),
                                 list(root["competencies"], decodeCompetency)};
    });
}

const Framework *CompetencyCatalog::framework(const QString &id) const
{
    return withId(frameworks, id);
}

const Competency *CompetencyCatalog::competency(const QString &id) const
{
    return withId(competencies, id);
}

QList<Competency> CompetencyCatalog::matching(const QString &frameworkID, const QString &groupID, const QString &search,
                                              const std::optional<QSet<QString>> &selectedIDs) const
{
    // The search is split once, before the loop. The cheap comparisons come first, so that the
    // long search text is built only for competencies that pass them, and not at all for an empty
    // search. Without a set of ids there is no filter, whereas an empty set keeps nothing.
    const SearchWords words(search);
    QList<Competency> kept;
    std::ranges::copy_if(competencies, std::back_inserter(kept), [&](const Competency &competency) {
        return (frameworkID.isEmpty() || frameworkID == competency.frameworkId)
               && (groupID.isEmpty() || groupID == competency.groupId)
               && (!selectedIDs || selectedIDs->contains(competency.id))
               && (words.isEmpty() || words.allIn(searchText(competency, framework(competency.frameworkId))));
    });
    return kept;
}

QList<CompetencyCatalog::DomainSection> CompetencyCatalog::sections(const QList<Competency> &chosen) const
{
    // The order comes from the catalogue, not from `chosen`, which only sets the order within a
    // section. A competency whose framework or group is unknown appears in no section.
    QList<DomainSection> sections;
    for (const Framework &framework : frameworks) {
        for (const Group &group : framework.groups) {
            DomainSection section{framework, group, {}};
            std::ranges::copy_if(chosen, std::back_inserter(section.competencies), [&](const Competency &competency) {
                return competency.frameworkId == framework.id && competency.groupId == group.id;
            });
            if (!section.competencies.isEmpty())
                sections.append(section);
        }
    }
    return sections;
}

QString CompetencyCatalog::shortLabel(const Competency &competency) const
{
    const Framework *owner = framework(competency.frameworkId);
    QString prefix = owner ? owner->labelFr : competency.frameworkId;
    // The tags of this framework name the domain instead.
    if (competency.frameworkId == "vardelis") {
        // With a group labelled "Soins" and the code "2.1", the tag reads "Soins 2.1". An unknown
        // group leaves the framework's id as the prefix.
        const Group *group = groupOf(competency, owner);
        prefix = group ? group->labelFr : competency.frameworkId;
    }
    return prefix + ' ' + competency.code;
}

QString CompetencyCatalog::context(const Competency &competency) const
{
    const Framework *owner = framework(competency.frameworkId);
    // An unknown framework shows as its raw id; an unknown group leaves the framework's label
    // alone, without the dot.
    if (!owner)
        return competency.frameworkId;
    const Group *group = groupOf(competency, owner);
    return group ? owner->labelFr + " · " + group->labelFr : owner->labelFr;
}
