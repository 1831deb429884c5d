/*
 * Keeps the fixed facts about each provider in one table, indexed by the numeric value of
 * `AIProvider::Case`. The accessors read one column of the current row, and `fromRawValue`
 * searches the rows for a stored name. The enumeration and the table must therefore change
 * together.
 */
#include "ai/clients/AIProvider.h"

#include "ai/clients/AIAddresses.h"

namespace {

// Columns left out at the end of a row are null pointers, which the accessors pass on as an absent
// value or an empty text.
struct Description
{
    const char *rawValue;
    const char *label;
    const char *defaultEndpoint;
    const char *setupURL;
    const char *agentName;
};

/// In the order of the cases. The endpoints of the command-line tools only tell accounts apart: nothing is sent there.
constexpr Description descriptions[] = {
    {"ollama", "Ollama", "http://127.0.0.1:11434", "https://ollama.com/download"},
    {"lmstudio", "LM Studio", "http://127.0.0.1:1234/v1", "https://lmstudio.ai"},
    {"chatgpt", "ChatGPT", AIAddresses::openAIBase, AIAddresses::chatGPTUsage},
    {"claude", "Claude (via Claude Code)", "https://claude.ai", "https://code.claude.com/docs/en/quickstart"},
    {"antigravity", "Gemini / Antigravity", "https://antigravity.google",
     "https://antigravity.google/docs/cli/tutorial", "Antigravity CLI"},
    {"grok", "Grok", "https://grok.com", "https://docs.x.ai/build/overview", "Grok Build"},
    {"openai", "OpenAI", AIAddresses::openAIBase, "https://platform.openai.com/api-keys"},
    {"mistral", "Mistral", "https://api.mistral.ai/v1", "https://console.mistral.ai/api-keys"},
    {"compatible", "Autre service compatible", "https://"},
};
// Catches a missing or extra row, but not two rows in the wrong order: that would compile and give
// providers each other's names and addresses.
static_assert(std::size(descriptions) == AIProvider::Compatible + 1);

}

QList<AIProvider> AIProvider::allCases()
{
    QList<AIProvider> providers;
    // Relies on the cases being numbered without gaps, with `Ollama` first and `Compatible` last.
    // A case added after `Compatible` would be left out.
    for (int index = Ollama; index <= Compatible; ++index)
        providers.append(Case(index));
    return providers;
}

std::optional<AIProvider> AIProvider::fromRawValue(const QString &text)
{
    // The match is exact, capitals included: "ollama" is found, "Ollama" is not.
    for (const AIProvider provider : allCases()) {
        if (provider.rawValue() == text)
            return provider;
    }
    return std::nullopt;
}

QString AIProvider::rawValue() const
{
    return descriptions[m_case].rawValue;
}

QString AIProvider::label() const
{
    return descriptions[m_case].label;
}

QString AIProvider::defaultEndpoint() const
{
    return descriptions[m_case].defaultEndpoint;
}

std::optional<QUrl> AIProvider::setupURL() const
{
    // Null for the generic compatible service, which has no page of its own.
    if (const char *address = descriptions[m_case].setupURL)
        return QUrl(address);
    return std::nullopt;
}

QString AIProvider::agentName() const
{
    // Empty for a provider without an agent, because `QString` makes a null string of a null
    // pointer.
    return descriptions[m_case].agentName;
}
