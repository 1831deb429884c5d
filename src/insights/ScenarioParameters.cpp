/*
 * Narrows a binding to a whole scenario down to single parameters, each a pair of functions that
 * read from the scenario and write back into it. The read helpers accept whatever is stored, so
 * limits are applied on writing and, for the length of a day, again where it is used as a divisor.
 */
#include "insights/ScenarioParameters.h"

#include "core/FrenchNumber.h"

#include <cmath>

namespace {

constexpr double minutesPerHour = 60;

QString readText(const Scenario &scenario, const QString &key)
{
    const JSONValue value = scenario.meta()[key];
    return value.isNumber() ? FrenchNumber::ungrouped(value.toNumber()) : value.toString();
}

// The fallback stands in for an absent key only. A key that is present but holds no number does
// not get it.
double readNumber(const Scenario &scenario, const NumberParameter &parameter)
{
    const JSONObject meta = scenario.meta();
    return meta.contains(parameter.key) ? meta[parameter.key].toNumber() : parameter.fallback;
}

QString wholePart(double value)
{
    return FrenchNumber::ungrouped(std::trunc(value));
}

}

Binding<QString> ScenarioParameters::text(const Binding<Scenario> &scenario, const QString &key)
{
    return scenario.part([key](const Scenario &whole) { return readText(whole, key); },
                         [key](Scenario &whole, const QString &text) { whole.setMetaValue(key, text); });
}

Binding<double> ScenarioParameters::number(const Binding<Scenario> &scenario, const NumberParameter &parameter)
{
    // For a day's hours, limited to 1 and 100000, 0 is stored as 1 and 250000 as 100000. NaN
    // becomes the maximum, because fmin returns its other argument.
    const auto write = [parameter](Scenario &whole, double value) {
        // Unlike std::clamp, fmin never lets NaN through.
        whole.setMetaValue(parameter.key, std::max(std::fmin(value, NumberParameter::maximum), parameter.minimum));
    };
    return scenario.part([parameter](const Scenario &whole) { return readNumber(whole, parameter); }, write);
}

Binding<QString> ScenarioParameters::schoolSystem(const Binding<Scenario> &scenario)
{
    const auto write = [](Scenario &whole, const QString &system) {
        whole.setMetaValue("schoolSystem", system);
        whole.setMetaValue("schoolLevel", "");
    };
    return scenario.part([](const Scenario &whole) { return readText(whole, "schoolSystem"); }, write);
}

QString ScenarioParameters::designedDuration(const Scenario &scenario)
{
    // Stored hours may lie below the minimum, and a day of 0 minutes would break the divisions
    // below.
    const double minutesPerDay = std::max(readNumber(scenario, dayHours), dayHours.minimum) * minutesPerHour;
    const double total = scenario.duration();
    // With days of 7 hours, or 420 minutes, a total of 500 leaves 80: one day, one hour and 20
    // minutes. Fractions of a minute are dropped.
    const double rest = std::fmod(total, minutesPerDay);
    return wholePart(total / minutesPerDay) + " j  " + wholePart(rest / minutesPerHour) + " h  "
           + wholePart(std::fmod(rest, minutesPerHour)) + " min";
}
