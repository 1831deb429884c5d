#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <optional>

/// Text as a reader sees it: "é" is one character however it is encoded.
namespace Unicode {

/// Canonical equivalence: a precomposed "é" equals an "e" with a combining accent.
[[nodiscard]] bool equal(const QString &left, const QString &right);

/// How many code units two texts have in common at their start and then, in what is left of each, at their end.
struct CommonEnds
{
    qsizetype start = 0;
    qsizetype end = 0;
};

/// Code unit by code unit, unlike `equal`. For two long texts it is measured once however often it is asked,
/// as `equal` measures it too.
[[nodiscard]] CommonEnds commonEnds(const QString &left, const QString &right);

/// For an editor that made `after` from `before` and so knows what they have in common at their ends, at the least:
/// then the comparisons of the two that its change sets off read only around the change.
void tellCommonEnds(const QString &before, const QString &after, CommonEnds known);

/// Orders by code point; of two canonically equivalent texts, neither precedes the other.
[[nodiscard]] bool precedes(const QString &left, const QString &right);

/// The composed form, to serve as a hash key. Never store it in place of what was typed.
[[nodiscard]] QString normalized(const QString &text);

/// Without case and accents, for searching: "É" gives "e".
[[nodiscard]] QString folded(const QString &text);

/// The user-perceived characters of the text, as views into it.
[[nodiscard]] QList<QStringView> graphemes(QStringView text);

/// The first `count` user-perceived characters.
[[nodiscard]] QString prefix(const QString &text, qsizetype count);

[[nodiscard]] bool isLineBreak(QChar character);

/// With a line feed alone in place of every CR LF and of every lone CR.
[[nodiscard]] QString withLineFeeds(QString text);

/// Without spaces and tabs at both ends. Unlike `QString::trimmed`, it keeps line breaks.
[[nodiscard]] QString trimmedSpaces(const QString &text);

/// True when the text holds nothing but white space and line breaks.
[[nodiscard]] bool isBlank(const QString &text);

/// Nothing for malformed or truncated bytes. A byte-order mark is kept, as U+FEFF.
[[nodiscard]] std::optional<QString> fromUtf8(QByteArrayView bytes);

/// A pattern in which `\s`, `\d`, `\w` and line ends have their Unicode meaning.
[[nodiscard]] QRegularExpression pattern(const QString &source, QRegularExpression::PatternOptions options = {});

}
