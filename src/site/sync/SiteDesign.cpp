/*
 * Reads and writes a design as one flat JSON object: the summary's members, with the scenario
 * added under "document".
 */
#include "site/sync/SiteDesign.h"

#include "core/UserError.h"

std::optional<SiteDesign> SiteDesign::fromJSON(const JSONValue &value)
{
    const std::optional<SiteDesignSummary> summary = SiteDesignSummary::fromJSON(value);
    const JSONValue document = value["document"];
    if (!summary || !document.isObject())
        return std::nullopt;
    try {
        return SiteDesign{*summary, Scenario::fromJSON(document)};
    } catch (const UserError &) {
        // A scenario that can't be read gives nothing, like a bad summary, instead of an
        // exception.
        return std::nullopt;
    }
}

JSONObject SiteDesign::toJSON() const
{
    JSONObject record = SiteDesignSummary::toJSON();
    record.set("document", document.fields);
    return record;
}
