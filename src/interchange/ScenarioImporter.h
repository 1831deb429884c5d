#pragma once

#include "model/Scenario.h"

#include <QStringList>

/// The one door through which a file of any accepted format becomes a scenario.
namespace ScenarioImporter {

/// The accepted extensions, in lower case and without their dot.
[[nodiscard]] QStringList contentTypes();

/// Reads the bytes in the format that the name's extension tells, then validates leniently. Throws a `UserError`.
[[nodiscard]] Scenario decode(const QByteArray &bytes, const QString &filename);

/// The text of a file in UTF-8 or UTF-16, without its byte-order mark, every line ended by a line feed alone.
/// Throws a `UserError` for any other encoding, with this message.
[[nodiscard]] QString text(const QByteArray &bytes);
inline constexpr auto encodingRefused = "Le fichier texte doit être encodé en UTF-8 ou UTF-16.";

}
