/*
 * Converts between doubles and French decimal text with std::to_chars and std::from_chars, which
 * ignore the locale. The digits come from ungrouped; format adds separators to them, and minutes
 * adds the unit.
 */
#include "core/FrenchNumber.h"

#include <array>
#include <charconv>
#include <cmath>

QString FrenchNumber::format(double value, int maximumDecimals)
{
    constexpr QChar narrowNoBreakSpace(0x202F);
    QString text = ungrouped(value, maximumDecimals);
    const qsizetype firstDigit = text.startsWith('-') ? 1 : 0;
    const qsizetype wholeEnd = text.contains(',') ? text.indexOf(',') : text.size();
    // Going from right to left keeps the remaining positions valid: "1234567" gets its spaces at
    // 4, then 1. In "-123" the loop stops at 1, so none follows the minus.
    for (qsizetype position = wholeEnd - 3; position > firstDigit; position -= 3)
        text.insert(position, narrowNoBreakSpace);
    return text;
}

QString FrenchNumber::ungrouped(double value, int maximumDecimals)
{
    std::array<char, 400> digits{}; // The largest double has 309 digits before its point.
    const char *end = std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, maximumDecimals).ptr;
    QString text = QString::fromLatin1(digits.data(), end - digits.data());
    // Without a point the zeros count: 100 must not become 1.
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    // A tiny negative value such as -0.0000001 rounds to "-0.000000", trimmed to "-0" by now.
    return text == "-0" ? "0" : text.replace('.', ',');
}

QString FrenchNumber::minutes(double value)
{
    return format(value) + " min";
}

std::optional<double> FrenchNumber::parse(const QString &text)
{
    QString compact = text;
    compact.removeIf([](QChar character) { return character.isSpace(); });
    const QByteArray digits = compact.replace(',', '.').toUtf8();
    double value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, std::chars_format::fixed);
    // The end check rejects trailing text, as in "12 min" or "1,2,3"; from_chars itself accepts
    // "inf" and "nan", hence isfinite.
    if (error != std::errc() || end != digits.end() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
