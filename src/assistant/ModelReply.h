#pragma once

#include <QString>

#include <optional>

/// What a model answers, made fit for the JSON reader.
namespace ModelReply {

/// Trimmed, and without a Markdown code fence around the whole. Nothing for a fence that is not closed.
[[nodiscard]] std::optional<QString> unfenced(const QString &reply);

}
