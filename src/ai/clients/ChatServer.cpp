/*
 * Talks to a chat server over HTTP: it builds a request for the provider, sends it, and reads the
 * text or the model list out of the answer. Local providers stream their generation, while the
 * other exchanges wait for a single JSON object. Both ways add the key and the total time limit
 * just before sending, and reword transport errors for the configuration in use.
 */
#include "ai/clients/ChatServer.h"

#include "ai/clients/ChatAnswer.h"
#include "ai/clients/ChatFailures.h"
#include "core/JSON.h"
#include "core/Unicode.h"
#include "platform/BoundedResponse.h"

#include <QCollator>

using namespace std::chrono_literals;

namespace {

constexpr int localTokenLimit = 12'000;

constexpr auto listingTimeout = 15s;
constexpr auto testTimeout = 90s;
constexpr auto remoteTimeout = 180s;
constexpr auto streamTimeout = 300s;
/// A server on this computer that does not stream is silent until it has the whole answer.
constexpr auto unstreamedLocalTimeout = 900s;
// The least total time an unstreamed request gets, however short its idle limit.
constexpr std::chrono::milliseconds shortestTotalTimeout = 240s;
constexpr auto totalStreamTimeout = 1800s;

JSONObject message(const QString &role, const QString &content)
{
    return {{"role", role}, {"content", content}};
}

/// The entries of a model list that may be able to converse, each identifier once.
QList<AIModel> candidates(const JSONObject &answer, AIProvider provider)
{
    const bool isOllama = provider == AIProvider::Ollama;
    const JSONValue list = answer[isOllama ? "models" : "data"];
    // One entry that is not an object is enough to reject the whole list.
    if (!list.isArrayOf(JSONValue::Kind::Object)) {
        throw ScenarioError::invalid(
            "Le service n’a pas renvoyé de liste de modèles. Vous pouvez saisir un modèle dans les options avancées.");
    }
    QList<AIModel> models;
    QSet<QString> seen;
    for (const JSONValue &entry : list.toArray()) {
        const QString id = entry[isOllama ? "name" : "id"].toString().trimmed();
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        // Only an explicit false excludes an entry, so servers that describe no capabilities keep
        // their models. OpenAI's list is also filtered by identifier.
        if (entry["capabilities"]["completion_chat"] != false
            && (provider != AIProvider::OpenAI || AIModel::isOpenAIChatModel(id)))
            models.append({id, entry["size"].asInteger()});
    }
    return models;
}

void sortNaturally(QList<AIModel> &models)
{
    QCollator collator{QLocale(QLocale::French)};
    // Digits compare as numbers, so "model-9" comes before "model-10".
    collator.setNumericMode(true);
    std::ranges::stable_sort(models, collator, &AIModel::id);
}

// Feeds lines to the answer until it yields the text. A stream that ends earlier is a failure, and
// the part already received is dropped.
QCoro::Task<QString> gather(HTTPExchange &exchange, AIProvider provider, ChatAnswer::Framing framing)
{
    BoundedResponse::Lines lines(exchange, BoundedResponse::commonLimit);
    ChatAnswer answer(provider, framing);
    while (true) {
        const std::optional<QString> line = co_await lines.next();
        if (!line)
            throw ChatAnswer::incomplete();
        if (const std::optional<QString> text = answer.consume(*line))
            co_return *text;
    }
}

}

// The provider is read from the member, since the parameter has been moved from by then. This
// needs m_configuration to stay declared before m_provider.
ChatServer::ChatServer(AIConfiguration configuration, QString key, SessionConfiguration session, std::stop_token stop)
    : m_configuration(std::move(configuration))
    , m_provider(m_configuration.kind())
    , m_key(std::move(key))
    , m_session(std::move(session))
    , m_stop(std::move(stop))
{
}

QCoro::Task<QString> ChatServer::generate(QString system, QString user) const
{
    const HTTPRequest request = generationRequest(system, user);
    // This test must agree with the "stream" value in generationRequest, because perform accepts
    // nothing but one whole JSON object.
    if (m_provider.isLocal())
        co_return co_await stream(request);
    const JSONObject answer = co_await perform(request);
    const std::optional<QString> text = ChatAnswer::content(answer, m_provider);
    if (!text)
        throw ScenarioError::invalid("Le modèle n’a pas renvoyé de réponse.");
    co_return *text;
}

QCoro::Task<QList<AIModel>> ChatServer::models() const
{
    HTTPRequest request(m_configuration.modelsURL());
    request.idleTimeout = listingTimeout;
    const JSONObject answer = co_await perform(request);

    QList<AIModel> usable;
    for (const AIModel &model : candidates(answer, m_provider)) {
        // For Ollama this is one more request per model, made one after the other; an error in any
        // of them fails the whole listing.
        const bool isUsable = co_await canComplete(model.id);
        if (isUsable)
            usable.append(model);
    }
    sortNaturally(usable);
    co_return usable;
}

QCoro::Task<> ChatServer::checkConnection() const
{
    // A real question is put to the model, so the address, the key and the model's name are all
    // tried at once.
    const JSONObject answer = co_await perform(testRequest());
    if (Unicode::isBlank(ChatAnswer::content(answer, m_provider).value_or("")))
        throw ScenarioError::invalid("Le modèle n’a pas répondu. Vérifiez son nom ou choisissez un autre modèle.");
}

HTTPRequest ChatServer::generationRequest(const QString &system, const QString &user) const
{
    JSONObject body = chatBody({message("system", system), message("user", user)});
    // Replaces the false that chatBody puts there, for local providers only.
    body.set("stream", m_provider.isLocal());
    if (m_provider == AIProvider::LMStudio)
        body.set("max_tokens", localTokenLimit);
    // Ollama takes its token limit inside "options", under its own name, where LM Studio reads
    // "max_tokens".
    if (m_provider == AIProvider::Ollama) {
        body.set("format", "json");
        body.set("options", JSONObject{{"num_predict", localTokenLimit}});
    }
    HTTPRequest request = HTTPRequest::postJSON(m_configuration.requestURL(), body);
    // The idle limit covers silence, not the whole answer. A streaming server has 300 seconds
    // between pieces; one that does not stream must be allowed its full thinking time, 900 seconds
    // on this computer and 180 elsewhere.
    if (m_provider.isLocal())
        request.idleTimeout = streamTimeout;
    else
        request.idleTimeout = m_configuration.isOnThisMac() ? unstreamedLocalTimeout : remoteTimeout;
    return request;
}

// Keeps the unstreamed body of chatBody, even for local providers, because checkConnection sends
// it through perform.
HTTPRequest ChatServer::testRequest() const
{
    HTTPRequest request =
        HTTPRequest::postJSON(m_configuration.requestURL(), chatBody({message("user", "Réponds uniquement par OK.")}));
    request.idleTimeout = testTimeout;
    return request;
}

JSONObject ChatServer::chatBody(const JSONArray &messages) const
{
    JSONObject body{{"model", m_configuration.model}, {"stream", false}, {"messages", messages}};
    if (m_provider == AIProvider::Ollama)
        body.set("think", false);
    return body;
}

/// Ollama lists its embedding models too, and only tells them apart when asked about each.
QCoro::Task<bool> ChatServer::canComplete(QString model) const
{
    if (m_provider != AIProvider::Ollama)
        co_return true;
    HTTPRequest request = HTTPRequest::postJSON(m_configuration.url("api/show"), JSONObject{{"model", model}});
    request.idleTimeout = listingTimeout;
    const JSONObject answer = co_await perform(request);
    const JSONValue capabilities = answer["capabilities"];
    // A missing or malformed capability list leaves the model in. ["embedding"] drops it, and
    // ["completion", "tools"] keeps it.
    co_return !capabilities.isArrayOf(JSONValue::Kind::String) || capabilities.toArray().contains("completion");
}

QCoro::Task<JSONObject> ChatServer::perform(HTTPRequest request) const
{
    request.setBearer(m_key);
    // The total may not fall below the idle limit. A listing with 15 seconds of idle time gets 240
    // in total, a remote generation with 180 also gets 240, and an unstreamed local one with 900
    // keeps 900.
    request.totalTimeout = std::max(request.idleTimeout, shortestTotalTimeout);
    try {
        const HTTPResponse response =
            co_await BoundedResponse::data(request, m_session, BoundedResponse::commonLimit, m_stop);
        ChatFailures::check(response);
        const JSONValue answer = JSON::parseOrNull(response.body);
        if (!answer.isObject())
            throw ChatAnswer::unusable();
        co_return answer.toObject();
    } catch (const TransportError &error) {
        // Only transport errors are reworded here; the failures thrown inside the block already
        // carry their own message and pass through.
        throw ChatFailures::transportError(error, m_configuration);
    }
}

QCoro::Task<QString> ChatServer::stream(HTTPRequest request) const
{
    request.setBearer(m_key);
    request.totalTimeout = totalStreamTimeout;
    try {
        HTTPExchange exchange(request, m_session, m_stop);
        const HTTPResponse head = co_await exchange.head();
        ChatFailures::check(head);
        // The head decides how the body is read: as events if it says so, as one JSON object per
        // line for Ollama, and otherwise as a single body from a server that ignored the request
        // to stream. Awaiting inside the block keeps the exchange alive while gather uses it, and
        // lets errors in mid-stream be reworded too.
        if (head.isEventStream())
            co_return co_await gather(exchange, m_provider, ChatAnswer::Framing::Events);
        if (m_provider == AIProvider::Ollama)
            co_return co_await gather(exchange, m_provider, ChatAnswer::Framing::JSONLines);
        // One byte beyond the limit is enough to tell a body that is too long from one that just
        // fits.
        const QByteArray body = co_await exchange.readAtMost(BoundedResponse::commonLimit + 1);
        co_return ChatAnswer::unstreamed(body, m_provider);
    } catch (const TransportError &error) {
        throw ChatFailures::transportError(error, m_configuration);
    }
}
