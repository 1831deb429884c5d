#pragma once

#include "interchange/ScenarioFormat.h"
#include "interchange/layout/TableColumn.h"
#include "model/Scenario.h"

#include <QSet>

/// Turns a scenario into the bytes of a file.
namespace ScenarioExporter {

/// Exports the moments with these ids, in the scenario's own order. Throws a `UserError`.
[[nodiscard]] QByteArray data(const Scenario &scenario, ScenarioFormat format, Audience audience,
                              const QSet<QString> &moments);

/// All that a writer gets to see. For students it is built anew from the few fields meant for them, so that no
/// other can reach their file, not even through its embedded copy.
[[nodiscard]] Scenario scoped(const Scenario &scenario, Audience audience, const QSet<QString> &moments);

/// The texts of the fields pass unchanged.
[[nodiscard]] QString markdown(const Scenario &scenario, Audience audience);

/// The header, then a row for each activity and for each moment that has none.
[[nodiscard]] TableRows rows(const Scenario &scenario, Audience audience);
[[nodiscard]] QByteArray csv(const Scenario &scenario, Audience audience);
[[nodiscard]] QByteArray excel(const Scenario &scenario, Audience audience);

/// The letters of a spreadsheet column, counted from 1: 27 gives "AA".
[[nodiscard]] QString column(qsizetype number);

}
