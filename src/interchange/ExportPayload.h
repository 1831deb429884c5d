#pragma once

#include "model/Scenario.h"

/// The exact copy of the scenario that HTML and Word exports carry. It holds a checksum of the visible document, so
/// that once someone has edited that document, an import reads their words and not the stale copy.
namespace ExportPayload {

inline constexpr auto htmlMarker = R"(<script type="application/json" id="trevalune-data">)";
inline constexpr auto wordPart = "trevalune/scenario.json";

/// JSON text, indented unless that would make it too large to import. Throws a `UserError` for a scenario that JSON
/// cannot hold, or that is too large to import even so.
[[nodiscard]] QByteArray encode(const Scenario &scenario, quint32 checksum);

/// These give nothing, and never throw, when the copy is absent, damaged or stale.
[[nodiscard]] std::optional<Scenario> decode(const QByteArray &payload, quint32 checksum);
[[nodiscard]] std::optional<Scenario> html(const QString &page);
[[nodiscard]] std::optional<Scenario> word(const QByteArray &bytes);

}
