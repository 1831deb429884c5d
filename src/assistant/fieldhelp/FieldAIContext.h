#pragma once

#include "model/Scenario.h"

/// Where a field stands in its scenario.
struct FieldAIContext
{
    std::optional<Scenario> scenario;
    std::optional<Moment> moment;
    std::optional<Activity> activity;

    /// What the model is told of each, with French labels in place of stored identifiers.
    [[nodiscard]] JSONObject payload() const;
};
