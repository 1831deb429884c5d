#pragma once

#include "model/Scenario.h"

/// Reads the three kinds of JSON file, told apart by their content: our own documents, files of instructions for
/// students, and LDJ files.
namespace ScenarioJSONReader {

/// Throws a `UserError`.
[[nodiscard]] Scenario json(const QByteArray &bytes);

/// One of our own documents, validated. Throws a `UserError`.
[[nodiscard]] Scenario native(const JSONValue &document);

}
