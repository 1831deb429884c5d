#pragma once

#include "interchange/layout/TableColumn.h"
#include "interchange/package/ImportZip.h"
#include "interchange/package/XmlNode.h"

/// Turns workbooks into rows for `ScenarioTableReader`, and documents into Markdown for `ScenarioTextReader`.
/// Every refusal is a `UserError`.
namespace ScenarioOfficeReader {

/// The rows of the first sheet that has a scenario's columns, without the blank ones.
[[nodiscard]] TableRows spreadsheet(const QByteArray &bytes);

[[nodiscard]] QString word(const QByteArray &bytes);
[[nodiscard]] QString html(const QString &text);

/// The parsed main part of a Word package.
[[nodiscard]] XmlNode wordDocument(const ImportZip::Files &package);

/// The visible text of a Word or PowerPoint paragraph, with its breaks and tabs.
[[nodiscard]] QString paragraphText(const XmlNode &paragraph);

/// The text of a Word document or of a slide, a line for each paragraph. A text box follows the paragraph it is tied
/// to.
[[nodiscard]] QString paragraphs(const XmlNode &document);

}
