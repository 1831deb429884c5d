#pragma once

#include "model/Scenario.h"

#include <QRegularExpression>

/// Turns the free text of a cell, a line or a field into a value of the model, the same way for every reader.
/// A text that matches nothing gives the default.
namespace ImportValues {

/// The form in which texts are compared: lower case, no accents, straight apostrophes, single spaces.
[[nodiscard]] QString token(const QString &text);

/// Without white space around it; a lone "-" stands for no value.
[[nodiscard]] QString trimmed(QStringView text);

/// A pattern for `captures`, which ignores case.
[[nodiscard]] QRegularExpression pattern(const QString &source);

/// The groups of the first match, empty for those that took no part in it; nothing without a match.
[[nodiscard]] std::optional<QStringList> captures(const QRegularExpression &pattern, const QString &text);

/// The id of the choice that the text names, for one of the activity keys of `Pedagogy::fields`.
[[nodiscard]] QString choice(const QString &text, const QString &key);

/// In minutes: "12,5 min". Throws a `UserError` for anything but a valid duration or no value.
[[nodiscard]] double duration(const QString &text);

/// Sets the planned days, hours and minutes from "2 jours 3 h 30 min". A bare number counts minutes.
void learningTime(const QString &text, Scenario &scenario);

/// Sets the hours of a day of learning, when the text is a number that a day can hold.
void dayHours(const QString &text, Scenario &scenario);

/// One outcome for each piece between bars, semicolons and line breaks: "Analyser : les causes".
[[nodiscard]] JSONArray outcomes(const QString &text);
[[nodiscard]] JSONObject outcome(const QString &text, const QString &verb);

/// The stored value of a school system or, given a system, of one of its levels. Otherwise the text, trimmed.
[[nodiscard]] QString school(const QString &text, const std::optional<QString> &system = std::nullopt);

void aias(const QString &text, Activity &activity);

/// For each piece between bars and semicolons, the ids of the competencies that it names, or else its own text.
[[nodiscard]] JSONArray tools(const QString &text);

}
