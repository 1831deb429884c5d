#pragma once

#include "core/JSONValue.h"

/// The tool through which the model reads the application's catalogues.
namespace AssistantCatalog {

/// The items of the topic that the arguments name, searched. Throws a `ScenarioError` addressed to the model.
[[nodiscard]] JSONArray items(const JSONObject &arguments);

}
