/*
 * Decodes the Bloom levels of a bundle in the order of its file. One level with a wrong id, label
 * or verb refuses the whole list, since the decoders throw.
 */
#include "model/BloomCategory.h"

#include "model/CatalogFile.h"

using namespace CatalogFile;

const Result<QList<BloomCategory>> &BloomCategory::bundled()
{
    static const auto categories = load(Bundle::module());
    return categories;
}

Result<QList<BloomCategory>> BloomCategory::load(const Bundle &bundle)
{
    return Result<QList<BloomCategory>>::of([&] {
        return list(read(bundle, "bloom.json", "Taxonomie de Bloom absente."), [](const JSONValue &level) {
            return BloomCategory{text(level["id"]), text(level["label"]), list(level["verbs"], text)};
        });
    });
}
