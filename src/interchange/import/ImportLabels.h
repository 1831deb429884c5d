#pragma once

#include <QString>

#include <optional>

/// What a heading or a label of an imported document stands for, whatever its case and accents. The functions that
/// return a text give the key of the field, or an empty text for a label that is none of theirs.
namespace ImportLabels {

[[nodiscard]] bool same(const QString &label, const char *known);

/// A text of the parameters, or the learning outcomes.
[[nodiscard]] QString section(const QString &heading);

/// A parameter that is stored as it is written.
[[nodiscard]] QString textFact(const QString &label);

/// A heading that ends the current moment without opening another.
[[nodiscard]] bool isClosing(const QString &heading);

[[nodiscard]] QString momentText(const QString &heading);
[[nodiscard]] QString quotedMomentText(const QString &label);

/// "1.2 Discuter" or "Activité 2".
[[nodiscard]] bool looksLikeActivity(const QString &heading);

[[nodiscard]] QString activityText(const QString &label);
[[nodiscard]] QString activityChoice(const QString &label);

/// The instructions or the notes, as labelled in bold.
[[nodiscard]] QString boldActivityText(const QString &label);

/// The duration, a choice, the AIAS level or the competencies.
[[nodiscard]] bool isActivityFact(const QString &label);

/// For a label of the instructions or the notes, the Markdown line after which a bullet is never taken for a fact.
[[nodiscard]] std::optional<QString> boldLine(const QString &label);

}
