#pragma once

#include <QString>

/// The plain text of a document in each format, its lines ended by a line feed. Every refusal is a `UserError`.
namespace DocumentText {

/// The pages, an empty line between two. A very long document gives only more than an attachment can hold.
[[nodiscard]] QString pdf(const QByteArray &bytes);

[[nodiscard]] QString word(const QByteArray &bytes);

/// Each slide under its number.
[[nodiscard]] QString slides(const QByteArray &bytes);

/// The sheet that has a scenario's columns, with tabs between its cells.
[[nodiscard]] QString spreadsheet(const QByteArray &bytes);

[[nodiscard]] QString html(const QByteArray &bytes);
[[nodiscard]] QString rtf(const QByteArray &bytes);

}
