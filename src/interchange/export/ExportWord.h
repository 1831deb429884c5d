#pragma once

#include "interchange/ScenarioFormat.h"
#include "model/Scenario.h"

#include <QDateTime>

/// Writes a scenario as a Word handout on A4 pages.
namespace ExportWord {

/// The bytes of the .docx file. Throws a `UserError` when the embedded copy cannot be written.
[[nodiscard]] QByteArray document(const Scenario &scenario, Audience audience, const QDateTime &date);

}
