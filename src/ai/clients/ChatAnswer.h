#pragma once

#include "ai/clients/AIProvider.h"
#include "core/JSONValue.h"
#include "model/ScenarioError.h"

/// The text of a chat server's answer, in Ollama's form or in OpenAI's. An object gathers a streamed one.
/// What cannot serve as an answer is a `ScenarioError`.
class ChatAnswer
{
public:
    enum class Framing { JSONLines, Events };

    /// The text of an answer that came in one piece.
    [[nodiscard]] static std::optional<QString> content(const JSONValue &answer, AIProvider provider);

    /// The answer of a local server that did not stream as it was asked to.
    [[nodiscard]] static QString unstreamed(const QByteArray &body, AIProvider provider);

    [[nodiscard]] static ScenarioError incomplete();
    [[nodiscard]] static ScenarioError unusable();

    ChatAnswer(AIProvider provider, Framing framing);

    /// Takes the next line of the stream, and returns the whole text when that line ends it.
    [[nodiscard]] std::optional<QString> consume(const QString &line);

private:
    [[nodiscard]] std::optional<QString> consumeChunk(const JSONValue &chunk);
    void append(const QString &piece);

    AIProvider m_provider;
    Framing m_framing;
    QString m_text;
    qint64 m_bytes = 0;
    qsizetype m_whitespaceRun = 0;
};
