#pragma once

#include <QRegularExpression>

/// Left-to-right walks over the matches of a pattern (see `Unicode::pattern`).
namespace Patterns {

/// Hands each match to `onMatch`, and what lies before, between and after the matches to `onText`.
void scan(const QString &text, const QRegularExpression &pattern, const auto &onText, const auto &onMatch)
{
    qsizetype position = 0;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text)) {
        onText(text.sliced(position, match.capturedStart() - position));
        onMatch(match);
        position = match.capturedEnd();
    }
    onText(text.sliced(position));
}

/// Replaces each match by what `replacement` makes of it, in one pass: no replacement is itself searched.
[[nodiscard]] QString replaced(const QString &text, const QRegularExpression &pattern, const auto &replacement)
{
    QString result;
    const auto keep = [&](const QString &between) { result += between; };
    scan(text, pattern, keep, [&](const QRegularExpressionMatch &match) { result += replacement(match); });
    return result;
}

}
