/*
 * Reads the template catalogue from a bundle, checks it and filters it. load decodes the shapes
 * and stages first, then each template against them, all within Result::of, so that callers get
 * either a catalogue or an error. find and matching then work on the decoded lists in memory.
 */
#include "discovery/TemplateCatalog.h"

#include "model/CatalogFile.h"
#include "model/SearchWords.h"

#include <QSet>

#include <algorithm>

using namespace CatalogFile;
using Template = TemplateCatalog::Template;

namespace {

Choice decodeChoice(const JSONValue &value)
{
    return {text(value["id"]), text(value["label"])};
}

Template decodeTemplate(const JSONValue &value, const QList<Choice> &shapes, const QList<Choice> &stages)
{
    Template decoded{text(value["id"]), text(value["shape"]), text(value["stage"]), text(value["discipline"]),
                     Scenario::fromJSON(object(value["scenario"]))};
    require(Pedagogy::contains(decoded.shape, shapes) && Pedagogy::contains(decoded.stage, stages));
    return decoded;
}

QString searchText(const Template &entry, const TemplateCatalog &catalog)
{
    QStringList texts{entry.scenario.name(), entry.scenario.meta()["description"].toString(), entry.discipline,
                      Pedagogy::label(entry.shape, catalog.shapes), Pedagogy::label(entry.stage, catalog.stages)};
    for (const Moment &moment : entry.scenario.moments())
        texts.append(moment["title"]);
    return SearchWords::folded(texts.join(' '));
}

}

const Result<TemplateCatalog> &TemplateCatalog::bundled()
{
    // Loaded on the first call and kept for the life of the program, a failed result included, so
    // a failure is not tried again.
    static const auto catalog = load(Bundle::module());
    return catalog;
}

Result<TemplateCatalog> TemplateCatalog::load(const Bundle &bundle)
{
    return Result<TemplateCatalog>::of([&] {
        const JSONValue root = read(bundle, "models.json", "Les modèles de scénarios sont absents de l’application.");
        TemplateCatalog catalog{list(root["shapes"], decodeChoice), list(root["stages"], decodeChoice), {}};
        catalog.templates = list(root["templates"], [&](const JSONValue &value) {
            return decodeTemplate(value, catalog.shapes, catalog.stages);
        });
        QSet<QString> ids;
        for (const Template &entry : catalog.templates)
            ids.insert(entry.id);
        // A repeated id shrinks the set: ids a, b, a give 2 entries for 3 templates, and the
        // catalogue is refused. find returns the first match and so relies on this.
        require(ids.size() == catalog.templates.size());
        return catalog;
    });
}

// The pointer leads into templates, so it is good only while this catalogue lives and its list is
// left unchanged.
const Template *TemplateCatalog::find(const QString &id) const
{
    const auto found = std::ranges::find(templates, id, &Template::id);
    return found == templates.end() ? nullptr : &*found;
}

QList<Template> TemplateCatalog::matching(const Filter &filter) const
{
    const SearchWords words(filter.search);
    QList<Template> kept;
    std::ranges::copy_if(templates, std::back_inserter(kept), [&](const Template &entry) {
        // Shape and stage are compared first, which spares gathering and folding the text of an
        // entry that they reject.
        return (filter.shape.isEmpty() || filter.shape == entry.shape)
               && (filter.stage.isEmpty() || filter.stage == entry.stage)
               && (words.isEmpty() || words.allIn(searchText(entry, *this)));
    });
    return kept;
}
