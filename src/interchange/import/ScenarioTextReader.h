#pragma once

#include "model/Scenario.h"

/// Reads a scenario from Markdown: our own export, a text typed in the same layout, or what the Word and HTML readers
/// make of a document. Headings open sections, moments and activities; "- label : value" lines give facts; any other
/// line is text of the field that is open.
namespace ScenarioTextReader {

/// Lines end with a line feed alone. Throws a `UserError`.
[[nodiscard]] Scenario markdown(const QString &text);

}
