#pragma once

#include "model/Scenario.h"

/// The learning time that the teacher set in the parameters, as opposed to the sum of the activities.
struct PlannedTime
{
    static constexpr double usualDayHours = 7;

    double days;
    double hours;
    double minutes;
    double dayHours;

    [[nodiscard]] static PlannedTime of(const Scenario &scenario)
    {
        const JSONObject meta = scenario.meta();
        return {meta["learningDays"].toNumber(), meta["learningHours"].toNumber(), meta["learningMinutes"].toNumber(),
                meta.contains("dayHours") ? meta["dayHours"].toNumber() : usualDayHours};
    }

    [[nodiscard]] double totalMinutes() const { return days * dayHours * 60 + hours * 60 + minutes; }
};
