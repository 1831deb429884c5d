/*
 * Decodes the bundled `schools.json` into school systems and their levels, and turns such options
 * into choices with French labels. `load` reads and decodes inside `Result::of`, and `bundled`
 * keeps its outcome for the whole run.
 */
#include "model/SchoolCatalog.h"

#include "model/CatalogFile.h"

using namespace CatalogFile;

namespace {

SchoolCatalog::Option decodeOption(const JSONValue &value)
{
    SchoolCatalog::Option option{text(value["value"]), {}};
    for (const auto &[language, label] : object(value["labels"]))
        option.labels.insert(language, text(label));
    return option;
}

}

Choice SchoolCatalog::Option::choice() const
{
    return {value, labels.value("fr", value)};
}

const Result<SchoolCatalog> &SchoolCatalog::bundled()
{
    // A static local is initialized once, even when several threads arrive together. A failed
    // result is therefore kept too, and not tried again.
    static const auto catalog = load(Bundle::module());
    return catalog;
}

Result<SchoolCatalog> SchoolCatalog::load(const Bundle &bundle)
{
    return Result<SchoolCatalog>::of([&] {
        const JSONValue root =
            read(bundle, "schools.json", "Le catalogue des niveaux scolaires est absent de l’application.");
        SchoolCatalog catalog{list(root["systems"], decodeOption), {}};
        for (const auto &[system, levels] : object(root["levels"]))
            catalog.levels.insert(system, list(levels, decodeOption));
        return catalog;
    });
}

QList<Choice> SchoolCatalog::choices(const QList<Option> &options)
{
    QList<Choice> choices;
    for (const Option &option : options)
        choices.append(option.choice());
    return choices;
}
