/*
 * Rebuilds one answer from server-sent events that arrive a line at a time. Field lines collect in
 * a pending event until an empty line closes it; the type of that event then decides whether text
 * is added, the answer is marked finished or an error is thrown. The data of the pending event and
 * the text added by deltas are each held to the common limit, counted in UTF-8 bytes.
 */
#include "ai/clients/ChatGPTEventStream.h"

#include "ai/clients/OAuthServiceError.h"
#include "core/JSON.h"
#include "core/Unicode.h"
#include "model/ScenarioError.h"
#include "platform/BoundedResponse.h"

namespace {

constexpr QStringView dataField = u"data:";
constexpr QStringView eventField = u"event:";

OAuthServiceError refusal(const JSONValue &event)
{
    // The code is looked for in the response's own error, then in a top-level error object, and
    // last in the event itself.
    JSONValue error = event["response"]["error"];
    if (!error.isObject())
        error = event["error"].isObject() ? event["error"] : event;
    // The exchange itself succeeded, hence 200: without a more telling code, the message is that
    // ChatGPT interrupted the proposal.
    return OAuthServiceError(200, error["code"].asString());
}

}

void ChatGPTEventStream::consume(const QString &line)
{
    // The pending event is swapped for a fresh one before dispatch runs, so no data leaks into the
    // next event.
    if (line.isEmpty())
        dispatch(std::exchange(m_event, {}));
    else if (line.startsWith(dataField))
        addData(line.sliced(dataField.size()));
    else if (line.startsWith(eventField))
        m_event.name = Unicode::trimmedSpaces(line.sliced(eventField.size()));
}

void ChatGPTEventStream::complete(const JSONValue &response)
{
    m_isFinished = true;
    // Text from deltas wins. The final output is read only when none came, otherwise the answer
    // would appear twice.
    if (!m_outputText.isEmpty())
        return;
    for (const JSONValue &item : response["output"].toArray()) {
        for (const JSONValue &part : item["content"].toArray()) {
            if (part["type"] == "output_text")
                m_outputText += part["text"].toString();
        }
    }
}

QString ChatGPTEventStream::result() const
{
    if (!m_isFinished || Unicode::isBlank(m_outputText))
        throw ScenarioError::invalid("La réponse ChatGPT est incomplète. Aucune proposition n’a été appliquée.");
    return m_outputText;
}

void ChatGPTEventStream::addData(const QString &field)
{
    // One space after the colon belongs to the format, not to the value; further spaces are kept.
    const QByteArray value = field.sliced(field.startsWith(' ') ? 1 : 0).toUtf8();
    m_event.dataBytes += value.size();
    if (m_event.dataBytes > BoundedResponse::commonLimit)
        throw ScenarioError::invalid("Le flux ChatGPT est trop volumineux.");
    m_event.dataLines.append(value);
}

void ChatGPTEventStream::dispatch(const Event &event)
{
    const QByteArray payload = event.dataLines.join('\n');
    if (event.dataLines.isEmpty() || payload == "[DONE]")
        return;
    const JSONValue object = JSON::parseOrNull(payload);
    if (!object.isObject())
        throw ScenarioError::invalid("Le flux ChatGPT est invalide.");

    // The type inside the payload comes before the name on the event line. Types not listed below
    // are ignored.
    const QString type = object["type"].asString().value_or(event.name);
    if (type == "response.output_text.delta")
        addText(object["delta"].toString());
    else if (type == "response.completed")
        complete(object["response"]);
    else if (type == "response.failed" || type == "error")
        throw refusal(object);
    else if (type == "response.incomplete")
        throw ScenarioError::invalid("ChatGPT a interrompu la proposition. Réessayez avec une demande plus courte.");
}

void ChatGPTEventStream::addText(const QString &text)
{
    m_outputBytes += text.toUtf8().size();
    if (m_outputBytes > BoundedResponse::commonLimit)
        throw ScenarioError::invalid("La proposition ChatGPT est trop volumineuse.");
    m_outputText += text;
}
