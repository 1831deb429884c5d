#pragma once

#include <QString>

#include <optional>

/// Numbers as a French reader writes them, whatever the locale of the process.
namespace FrenchNumber {

/// Enough for any duration that a teacher types, too few to show floating-point noise.
constexpr int defaultDecimals = 6;

/// "1 234,5": thousands grouped by a narrow no-break space, no trailing zeros, halves rounded to even.
[[nodiscard]] QString format(double value, int maximumDecimals = defaultDecimals);

/// "1234,5": for a field that is edited, or a file that is read back.
[[nodiscard]] QString ungrouped(double value, int maximumDecimals = defaultDecimals);

/// "67,5 min"
[[nodiscard]] QString minutes(double value);

/// Reads a finite decimal number typed with a comma or a point, its digits grouped by spaces or not.
[[nodiscard]] std::optional<double> parse(const QString &text);

}
