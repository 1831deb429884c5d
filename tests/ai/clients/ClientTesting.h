#pragma once

#include "ai/clients/AIClient.h"
#include "support/Awaiting.h"
#include "support/ScopedVariable.h"
#include "support/Testing.h"

// NOLINTNEXTLINE(readability-identifier-naming): GoogleTest looks for this name.
inline void PrintTo(const AIModel &model, std::ostream *out)
{
    PrintTo(model.toJSON(), out);
}

inline AIConfiguration configurationOf(AIProvider provider, const QString &model = "m")
{
    return {provider.rawValue(), provider.defaultEndpoint(), model};
}

/// The generated text, or "! " and the message of the failure.
inline QString generated(const AIConfiguration &configuration, const SessionConfiguration &session = {},
                         const QString &key = {})
{
    try {
        return resultOf(AIClient::generate("Système", "Demande", configuration, key, session));
    } catch (const UserError &error) {
        return "! " + error.message();
    }
}
