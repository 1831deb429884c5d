/*
 * Extracts the text of an answer from a chat server, whether it came whole or as a stream. For a
 * stream, `consume` unwraps one line according to the framing, `consumeChunk` looks for errors,
 * text and the reason for ending, and `append` gathers the text within its limits. The caller
 * feeds lines in order until a text is returned or an exception is thrown. Reasoning that the
 * model wrote before its answer is removed only once the text is complete, as its tags may be
 * split between chunks.
 */
#include "ai/clients/ChatAnswer.h"

#include "core/JSON.h"
#include "core/Unicode.h"
#include "platform/BoundedResponse.h"

namespace {

/// Small models that are held to JSON sometimes write white space for ever.
constexpr qsizetype longestWhitespaceRun = 400;
constexpr QStringView dataField = u"data:";

// `value(0)` gives a default value for an empty list, where indexing would be out of range; chunks
// without choices are thus read as having no text.
JSONValue firstChoice(const JSONValue &answer)
{
    return answer["choices"].toArray().value(0);
}

// Nothing means that the stream goes on. Ollama marks the end with `done`, and a missing
// `done_reason` then counts as "stop"; the others give a `finish_reason` in the last chunk.
std::optional<QString> endReason(const JSONValue &chunk, AIProvider provider)
{
    if (provider != AIProvider::Ollama)
        return firstChoice(chunk)["finish_reason"].asString();
    if (!chunk["done"].isTrue())
        return std::nullopt;
    return chunk["done_reason"].asString().value_or("stop");
}

QString withoutReasoning(const QString &text)
{
    constexpr QStringView closing = u"</think>";
    const QString trimmed = text.trimmed();
    // Only a block that opens the answer is removed: "<think>a</think>Yes" becomes "Yes". With no
    // closing tag the index is -1 and the text is returned whole, as it is when the tag appears
    // later on.
    const qsizetype end = trimmed.startsWith("<think>") ? trimmed.indexOf(closing) : -1;
    return end < 0 ? text : trimmed.sliced(end + closing.size());
}

QStringView trailingWhitespace(QStringView text)
{
    const auto last = std::find_if_not(text.rbegin(), text.rend(), [](QChar character) { return character.isSpace(); });
    return text.last(last - text.rbegin());
}

}

std::optional<QString> ChatAnswer::content(const JSONValue &answer, AIProvider provider)
{
    return (provider == AIProvider::Ollama ? answer : firstChoice(answer))["message"]["content"].asString();
}

QString ChatAnswer::unstreamed(const QByteArray &body, AIProvider provider)
{
    if (body.size() > BoundedResponse::commonLimit)
        throw unusable();
    const std::optional<QString> text = content(JSON::parseOrNull(body), provider);
    if (!text)
        throw incomplete();
    return withoutReasoning(*text);
}

ScenarioError ChatAnswer::incomplete()
{
    return ScenarioError::invalid("La réponse du modèle est incomplète. Réessayez.");
}

ScenarioError ChatAnswer::unusable()
{
    return ScenarioError::invalid("La réponse IA est trop volumineuse ou invalide.");
}

ChatAnswer::ChatAnswer(AIProvider provider, Framing framing)
    : m_provider(provider)
    , m_framing(framing)
{
}

std::optional<QString> ChatAnswer::consume(const QString &line)
{
    if (m_framing == Framing::JSONLines)
        return consumeChunk(JSON::parseOrNull(line.toUtf8()));
    // Other fields, comments and the blank lines between events carry no text and are skipped.
    if (!line.startsWith(dataField))
        return std::nullopt;

    const QString payload = Unicode::trimmedSpaces(line.sliced(dataField.size()));
    if (payload != "[DONE]")
        return consumeChunk(JSON::parseOrNull(payload.toUtf8()));
    // Reached when the stream closes without a chunk that gave a reason for ending. The text
    // gathered so far is then the answer, unless there is none.
    if (m_text.isEmpty())
        throw incomplete();
    return withoutReasoning(m_text);
}

std::optional<QString> ChatAnswer::consumeChunk(const JSONValue &chunk)
{
    // Servers can report an error inside a stream that began with a success status. A line that is
    // not JSON has no such member, adds no text, and is passed over.
    if (chunk.toObject().contains("error")) {
        throw ScenarioError::invalid(m_provider.label()
                                     + " n’a pas pu terminer la réponse. Réessayez ou choisissez un autre modèle.");
    }
    // Done before the reason is examined, because the last chunk may still carry text.
    append((m_provider == AIProvider::Ollama ? chunk["message"] : firstChoice(chunk)["delta"])["content"].toString());

    const std::optional<QString> reason = endReason(chunk, m_provider);
    // The model was cut off, so the text is refused rather than returned as if it were whole.
    if (reason == "length") {
        throw ScenarioError::invalid(
            "La réponse dépasse la capacité du modèle. Demandez une modification plus courte ou choisissez un autre modèle.");
    }
    return reason ? std::optional(withoutReasoning(m_text)) : std::nullopt;
}

void ChatAnswer::append(const QString &piece)
{
    // The run continues across pieces. A piece with any visible character starts it afresh from
    // its own trailing white space: after a run of 300, "a" followed by two spaces leaves 2,
    // whereas two spaces alone leave 302.
    const QStringView whitespace = trailingWhitespace(piece);
    if (whitespace.size() < piece.size())
        m_whitespaceRun = 0;
    // Each pair of carriage return and line feed counts as one character.
    m_whitespaceRun += whitespace.size() - whitespace.count(u"\r\n");
    if (m_whitespaceRun > longestWhitespaceRun) {
        throw ScenarioError::invalid(
            "Le modèle s’est emballé sans terminer sa réponse. Réessayez ou choisissez un autre modèle.");
    }
    // Counted in UTF-8 bytes, so "é" counts for two, and checked before the piece is added, which
    // keeps `m_text` within the limit.
    m_bytes += piece.toUtf8().size();
    if (m_bytes > BoundedResponse::commonLimit)
        throw unusable();
    m_text += piece;
}
