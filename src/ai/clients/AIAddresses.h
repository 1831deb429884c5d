#pragma once

/// The vendors' addresses that more than one part of the program needs.
namespace AIAddresses {

/// Serves API keys and ChatGPT subscriptions alike, and is the resource that a sign-in asks for.
constexpr auto openAIBase = "https://api.openai.com/v1";

constexpr auto chatGPTUsage = "https://chatgpt.com/settings/usage";

}
