/*
 * Checks the kind of each catalogue value before converting it, because the plain conversions
 * would turn a wrong kind into an empty value unnoticed. A failed check ends in `require`, which
 * throws.
 */
#include "model/CatalogFile.h"

#include "core/Files.h"
#include "core/JSON.h"
#include "model/ScenarioError.h"

namespace {

// Gives back the reference it received, so the result must not outlive the argument; the callers
// convert it within the same expression.
const JSONValue &expect(const JSONValue &value, JSONValue::Kind kind)
{
    CatalogFile::require(value.kind() == kind);
    return value;
}

}

JSONValue CatalogFile::read(const Bundle &bundle, const QString &name, const QString &messageWhenAbsent)
{
    const std::optional<QString> path = bundle.path(name);
    if (!path)
        throw ScenarioError::invalid(messageWhenAbsent);
    return JSON::parse(Files::read(*path));
}

void CatalogFile::require(bool condition)
{
    if (!condition)
        throw ScenarioError::invalid("Un catalogue de l’application est endommagé. Réinstallez Trevalune.");
}

JSONObject CatalogFile::object(const JSONValue &value)
{
    return expect(value, JSONValue::Kind::Object).toObject();
}

JSONArray CatalogFile::array(const JSONValue &value)
{
    return expect(value, JSONValue::Kind::Array).toArray();
}

QString CatalogFile::text(const JSONValue &value)
{
    return expect(value, JSONValue::Kind::String).toString();
}

std::optional<QString> CatalogFile::optionalText(const JSONValue &value)
{
    // Only null is let through: a number, for instance, still throws in `text`.
    return value.isNull() ? std::nullopt : std::optional(text(value));
}
