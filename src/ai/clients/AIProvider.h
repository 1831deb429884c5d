#pragma once

#include <QList>
#include <QUrl>

#include <optional>

/// Who runs the model. Compares, hashes and switches like its `Case`.
class AIProvider
{
public:
    enum Case { Ollama, LMStudio, ChatGPT, Claude, Antigravity, Grok, OpenAI, Mistral, Compatible };

    constexpr AIProvider(Case value = Ollama)
        : m_case(value)
    {
    }

    constexpr operator Case() const { return m_case; }

    /// In the order of every list of providers.
    [[nodiscard]] static QList<AIProvider> allCases();

    [[nodiscard]] static std::optional<AIProvider> fromRawValue(const QString &text);

    /// The name under which it is stored.
    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString defaultEndpoint() const;

    /// The page that helps to get started.
    [[nodiscard]] std::optional<QUrl> setupURL() const;

    /// The name of the command-line agent of a provider that `usesACP`.
    [[nodiscard]] QString agentName() const;

    /// A server on this computer.
    [[nodiscard]] bool isLocal() const { return m_case == Ollama || m_case == LMStudio; }

    /// Reached through an account that the teacher already holds, at a fixed endpoint.
    [[nodiscard]] bool isAccountConnection() const { return m_case == ChatGPT || m_case == Claude || usesACP(); }

    /// A command-line agent that speaks the Agent Client Protocol.
    [[nodiscard]] bool usesACP() const { return m_case == Antigravity || m_case == Grok; }

    [[nodiscard]] bool requiresKey() const { return m_case == OpenAI || m_case == Mistral; }

private:
    Case m_case;
};

inline size_t qHash(AIProvider provider, size_t seed = 0)
{
    return qHash(int(provider), seed);
}
