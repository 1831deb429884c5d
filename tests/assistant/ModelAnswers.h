/*
 * Builds the JSON texts that scripted models give back in the assistant's tests, one builder for
 * each kind of answer.
 */
#pragma once

#include "core/JSON.h"
#include "model/Scenario.h"

/// What a well-behaved model answers the assistant.
namespace ModelAnswers {

inline QString message(const QString &text)
{
    return JSON::compact(JSONObject{{"kind", "message"}, {"message", text}});
}

inline QString proposal(const Scenario &scenario, const QString &text = "Voici.")
{
    return JSON::compact(JSONObject{{"kind", "proposal"}, {"message", text}, {"scenario", scenario.fields}});
}

// The arguments must be valid JSON text: they are parsed and nested in the answer as an object,
// not as a string.
inline QString tool(const QString &name, const char *arguments = "{}")
{
    return JSON::compact(JSONObject{{"kind", "tool"}, {"name", name}, {"arguments", JSON::parse(arguments)}});
}

/// Proposes what the tools have prepared.
constexpr auto preparedProposal = R"({"kind": "proposal", "message": "Voici."})";

}
