#pragma once

#include <QString>

#include <optional>

/// Numbers as programs exchange them, with a decimal point. For a reader's eyes, see `FrenchNumber`.
namespace DecimalText {

/// The shortest text that reads back as the same number, with at least one decimal: "10.0", "7.5".
[[nodiscard]] QString of(double value);

/// Reads "3", "-2.5" or "1e2" with nothing around it. "nan" and "inf" are no numbers.
[[nodiscard]] std::optional<double> parse(const QString &text);

}
