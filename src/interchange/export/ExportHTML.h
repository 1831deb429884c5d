#pragma once

#include "interchange/export/ExportContent.h"

/// Writes a scenario as one printable page that needs no other file and no network.
namespace ExportHTML {

/// The typesetter weighs far more than the rest of a page, so only a page with formulas carries it.
enum class Math { None, Typeset };

/// The page in UTF-8. Throws a `UserError` when the embedded copy cannot be written.
[[nodiscard]] QByteArray document(const Scenario &scenario, Audience audience, Math math, const QDateTime &date);

/// What goes inside the page's main element, in UTF-8. In pieces, so that a large page is copied only once.
[[nodiscard]] QByteArrayList body(const ExportContent &content, const QDateTime &date);

/// A field's text. Its headings rank below all those of the page.
[[nodiscard]] QString markdown(const QString &text);

}
