#pragma once

#include <QString>

/// What the model is told before every exchange.
namespace AssistantPrompt {

/// Its role, the shape of a scenario, the reply protocol with its tools, and the Bloom catalogue.
[[nodiscard]] const QString &dialogue();

/// The teaching context, as a block to end a system prompt with; empty for a blank context.
[[nodiscard]] QString profile(const QString &context);

}
