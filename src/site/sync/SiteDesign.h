#pragma once

#include "model/Scenario.h"
#include "site/sync/SiteDesignSummary.h"

/// One design as downloaded: what the list says of it, and its content at that revision.
struct SiteDesign : SiteDesignSummary
{
    Scenario document;

    /// Nothing unless the value is a summary with a scenario under "document", read leniently.
    [[nodiscard]] static std::optional<SiteDesign> fromJSON(const JSONValue &value);
    [[nodiscard]] JSONObject toJSON() const;

    bool operator==(const SiteDesign &) const = default;
};
