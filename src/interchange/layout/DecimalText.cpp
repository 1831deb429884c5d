/*
 * Converts doubles to and from text with a decimal point, whatever the locale.
 */
#include "interchange/layout/DecimalText.h"

#include <QLocale>

#include <charconv>
#include <cmath>

QString DecimalText::of(double value)
{
    const QString digits = QString::number(value, 'f', QLocale::FloatingPointShortest);
    return digits.contains('.') ? digits : digits + ".0";
}

std::optional<double> DecimalText::parse(const QString &text)
{
    // `from_chars` refuses a leading plus, so it is cut off first; "+-2" keeps its plus and is
    // refused.
    const bool hasPlusSign = text.startsWith('+') && !text.startsWith("+-");
    const QByteArray digits = QStringView(text).sliced(hasPlusSign ? 1 : 0).toUtf8();
    double value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
    if (error != std::errc() || end != digits.end() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
