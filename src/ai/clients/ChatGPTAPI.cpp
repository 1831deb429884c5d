/*
 * Sends a prompt to the ChatGPT service and lists the models of the account. `answerOf` looks at
 * the head of the reply first: a refusal becomes an error, an event stream is read piece by piece,
 * and anything else is read whole. Both ways of reading end in a `ChatGPTEventStream`, which takes
 * decoded lines and holds the result. Sizes are limited at each stage, so a reply cannot fill the
 * memory.
 */
#include "ai/clients/ChatGPTAPI.h"

#include "ai/clients/AIAddresses.h"
#include "ai/clients/ChatGPTEventStream.h"
#include "ai/clients/ChatGPTService.h"
#include "ai/clients/OAuthServiceError.h"
#include "core/JSON.h"
#include "core/Unicode.h"
#include "model/ScenarioError.h"
#include "platform/BoundedResponse.h"

using namespace std::chrono_literals;

namespace {

constexpr qint64 limit = BoundedResponse::commonLimit;
// A refusal is read only for its error code, so far less is accepted than for an answer.
constexpr qint64 refusalLimit = 16'384;

QUrl endpoint(const QString &path)
{
    return AIAddresses::openAIBase + path;
}

HTTPRequest responseRequest(const QString &model, const QString &system, const QString &prompt, const QString &token)
{
    // The prompt is the only message of the input; the system text travels apart, as
    // `instructions`.
    const JSONArray input{JSONObject{{"role", "user"}, {"content", prompt}}};
    const JSONObject body{
        {"model", model}, {"instructions", system}, {"input", input}, {"store", false}, {"stream", true}};
    HTTPRequest request = HTTPRequest::postJSON(endpoint("/responses"), body);
    request.setBearer(token);
    request.headers["accept"] = "text/event-stream";
    // Limits the silence between pieces, not the length of the whole answer, as a model may think
    // for a while before it writes.
    request.idleTimeout = 180s;
    return request;
}

void checkLineLength(QByteArrayView line)
{
    if (line.size() > limit)
        throw ScenarioError::invalid("Le flux ChatGPT est trop volumineux.");
}

/// Stops at the event that completes the answer.
void consumeLines(LineBuffer &buffer, ChatGPTEventStream &stream)
{
    while (const std::optional<QByteArray> bytes = buffer.takeLine()) {
        checkLineLength(*bytes);
        // Decoding waits for a whole line, so a character whose bytes arrive in two reads is not
        // cut in half. One final carriage return is dropped, for streams whose lines end in CR LF.
        const std::optional<QString> line = Unicode::fromUtf8(bytes->chopped(bytes->endsWith('\r') ? 1 : 0));
        if (!line)
            throw ScenarioError::invalid("Le flux ChatGPT n’est pas encodé correctement.");
        stream.consume(*line);
        // Lines after the completing event are left in the buffer unread.
        if (stream.isFinished())
            return;
    }
    // The unfinished line is measured too; otherwise a server that never ends its line could make
    // the buffer grow without limit.
    checkLineLength(buffer.rest());
}

/// The last event may lack its line end and its blank line.
QString conclude(const LineBuffer &buffer, ChatGPTEventStream &stream)
{
    // In an event stream a blank line ends an event. The remaining bytes are therefore given as a
    // line, followed by an empty one, so that a final event cut short of its line ends still
    // counts.
    if (!stream.isFinished()) {
        const std::optional<QString> line = Unicode::fromUtf8(buffer.rest());
        if (!line)
            throw ScenarioError::invalid("Le flux ChatGPT est invalide.");
        stream.consume(*line);
        stream.consume("");
    }
    return stream.result();
}

QCoro::Task<QString> streamedResult(HTTPExchange &exchange)
{
    LineBuffer buffer;
    ChatGPTEventStream stream;
    while (!stream.isFinished()) {
        const QByteArray bytes = co_await exchange.read();
        // An empty read is the end of the reply. `conclude` then decides whether what came makes
        // an answer.
        if (bytes.isEmpty())
            break;
        buffer.append(bytes);
        consumeLines(buffer, stream);
    }
    co_return conclude(buffer, stream);
}

QString objectResult(const JSONValue &object, int status)
{
    // A reply with a success status can still describe a failure, so the object itself is examined
    // before any text is taken from it.
    if (object["error"].isObject() || object["status"] == "failed")
        throw OAuthServiceError(status, object["error"]["code"].asString());
    ChatGPTEventStream stream;
    // An object of another kind, or one that is not completed, is not given to the stream, whose
    // `result` then has nothing to draw on.
    if (object["object"] == "response" && object["status"] == "completed")
        stream.complete(object);
    return stream.result();
}

/// A whole response, or events that were not announced as such.
QString nonStreamingResult(const QByteArray &body, int status)
{
    if (body.size() > limit)
        throw ScenarioError::invalid("La réponse ChatGPT est trop volumineuse.");
    if (const JSONValue object = JSON::parseOrNull(body); object.isObject())
        return objectResult(object, status);

    // Accepts a body that opens with a `data` or `event` field, or with a colon, which starts a
    // comment in an event stream. The possessive `\s*+` keeps a long run of white space from being
    // tried again and again. A body that is not valid UTF-8 is tested as an empty text and
    // refused.
    static const QRegularExpression firstField = Unicode::pattern(R"(\A\s*+(data|event)?:)");
    if (!Unicode::fromUtf8(body).value_or("").contains(firstField)) {
        throw ScenarioError::invalid(
            "ChatGPT a renvoyé une réponse illisible (HTTP " + QString::number(status)
            + "). Réessayez ; si le problème persiste, vérifiez votre connexion réseau et l’accès à votre abonnement dans « Gérer l’utilisation ».");
    }
    LineBuffer buffer;
    ChatGPTEventStream stream;
    // The added line feed ends the last line, so `consumeLines` takes it like the others instead
    // of leaving it as a remainder.
    buffer.append(body + '\n');
    consumeLines(buffer, stream);
    return conclude(buffer, stream);
}

QCoro::Task<QString> answerOf(HTTPExchange &exchange)
{
    const HTTPResponse head = co_await exchange.head();
    if (!head.isSuccess()) {
        const QByteArray refusal = co_await exchange.readAtMost(refusalLimit);
        throw OAuthServiceError(head.status, JSON::parseOrNull(refusal)["error"]["code"].asString());
    }
    if (head.isEventStream())
        co_return co_await streamedResult(exchange);
    // One byte more than the limit is requested, so that `nonStreamingResult` can tell a body that
    // is too large from one that just fits.
    const QByteArray body = co_await exchange.readAtMost(limit + 1);
    co_return nonStreamingResult(body, head.status);
}

}

QCoro::Task<QString> ChatGPTAPI::response(QString model, QString system, QString prompt, QString token,
                                          SessionConfiguration session, std::stop_token stop)
{
    // The exchange lives in this coroutine's frame, which outlasts the helpers that hold a
    // reference to it, as each is awaited here.
    HTTPExchange exchange(responseRequest(model, system, prompt, token), session, stop);
    try {
        // Awaited inside the `try` so that transport errors raised while reading are caught;
        // refusals and unreadable answers pass through with their own messages.
        co_return co_await answerOf(exchange);
    } catch (const TransportError &error) {
        ChatGPTService::fail(error);
    }
}

QCoro::Task<QList<AIModel>> ChatGPTAPI::models(QString token, SessionConfiguration session, std::stop_token stop)
{
    HTTPRequest request(endpoint("/models"));
    request.setBearer(token);
    const QByteArray body = co_await ChatGPTService::data(request, session, stop);
    const JSONValue list = JSON::parseOrNull(body)["models"];
    // Also covers a body that is not JSON, since it gives no list.
    if (!list.isArrayOf(JSONValue::Kind::Object))
        throw ScenarioError::invalid("ChatGPT n’a pas renvoyé les modèles disponibles pour ce compte.");

    JSONArray entries = list.toArray();
    // An entry without a `visibility` is dropped as well, for only the exact value "list" is kept.
    entries.removeIf([](const JSONValue &entry) { return entry["visibility"] != "list"; });
    co_return AIModel::listed(entries, "slug", "display_name");
}
