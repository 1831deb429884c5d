#pragma once

#include "ai/accounts/AIAccountConnections.h"
#include "ai/accounts/AICredentials.h"
#include "ai/accounts/AISettingsStore.h"

/// The AI state that every window shares. Making it reads the preferences and nothing else.
struct AIServices
{
    explicit AIServices(AIEnvironment outside)
        : environment(std::move(outside))
    {
    }

    const AIEnvironment environment;
    AISettingsStore settings{environment.preferences};
    ChatGPTAuth chatgpt{environment};
    AICredentials credentials{environment, chatgpt};
    AIAccountConnections accounts{settings, chatgpt, environment.session};
};
