/*
 * Sends one request of limited size to a ChatGPT service and returns the body, or turns an
 * unsuccessful status into a refusal that carries the service's error code. Transport errors go
 * through a single function that rewords a malformed answer and throws the others on.
 */
#include "ai/clients/ChatGPTService.h"

#include "ai/clients/OAuthServiceError.h"
#include "core/JSON.h"
#include "model/ScenarioError.h"
#include "platform/BoundedResponse.h"

using namespace std::chrono_literals;

QCoro::Task<QByteArray> ChatGPTService::data(HTTPRequest request, SessionConfiguration session, std::stop_token stop)
{
    request.idleTimeout = 30s;
    HTTPResponse response;
    try {
        response = co_await BoundedResponse::data(request, session, BoundedResponse::commonLimit, stop);
    } catch (const TransportError &error) {
        fail(error);
    }
    if (!response.isSuccess()) {
        const JSONValue error = JSON::parseOrNull(response.body)["error"];
        // The error may be a bare string or an object with a code; both give the code that decides
        // about signing in again.
        throw OAuthServiceError(response.status, (error.isString() ? error : error["code"]).asString());
    }
    if (response.body.size() >= BoundedResponse::commonLimit)
        throw ScenarioError::invalid("La réponse ChatGPT est trop volumineuse.");
    co_return response.body;
}

void ChatGPTService::fail(const TransportError &error)
{
    if (error.kind() == TransportError::Kind::Malformed)
        throw ScenarioError::invalid("Réponse ChatGPT invalide.");
    throw error;
}
