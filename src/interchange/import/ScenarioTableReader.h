#pragma once

#include "interchange/layout/TableColumn.h"
#include "model/Scenario.h"

/// Reads a scenario from a table with a row for each activity: our own export, or a sheet typed with the same headers.
/// Both functions throw a `UserError`.
namespace ScenarioTableReader {

/// What a table may hold, its empty cells included.
constexpr qsizetype maximumCells = 1'000'000;

/// Splits CSV text at commas, semicolons or tabs, whichever its first line has most of. Lines end with a line feed.
[[nodiscard]] TableRows csv(const QString &text);

[[nodiscard]] Scenario scenario(const TableRows &rows);

/// Whether every cell holds only white space or "-".
[[nodiscard]] bool isBlank(const QStringList &row);

/// Whether a header row names the number and the title of the moments.
[[nodiscard]] bool hasScenarioColumns(const QStringList &header);

}
