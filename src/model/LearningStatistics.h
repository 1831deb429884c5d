#pragma once

#include "model/Pedagogy.h"
#include "model/Scenario.h"

#include <array>

/// The time that the activities carrying one choice take together.
struct LearningSlice
{
    QString id;
    QString label;
    double minutes = 0;
    quint32 color = 0; ///< 0xRRGGBB

    bool operator==(const LearningSlice &) const = default;
};

/// How a scenario's time is spread over the choices of a vocabulary. A choice without time has no slice.
namespace LearningStatistics {

/// A choice keeps the colour of its place in the full list, whatever the other choices hold.
constexpr std::array<quint32, 6> palette{0x477E99, 0x91B6A0, 0xB997A5, 0xC2C795, 0xACA6BE, 0xD7BD95};

[[nodiscard]] QList<LearningSlice> slices(const Scenario &scenario, const QString &key, const QList<Choice> &choices);

/// Over the five AIAS levels, then "undecided" and "not_applicable".
[[nodiscard]] QList<LearningSlice> aias(const Scenario &scenario);

}
