#pragma once

#include "platform/HTTP.h"
#include "platform/TransportError.h"

#include <QCoroTask>

#include <stop_token>

/// The short exchanges with the ChatGPT services: signing in and listing models.
namespace ChatGPTService {

/// The body of a successful answer. A refusal is an `OAuthServiceError`.
[[nodiscard]] QCoro::Task<QByteArray> data(HTTPRequest request, SessionConfiguration session,
                                           std::stop_token stop = {});

/// Throws the error, in ChatGPT's name when it is the answer itself that is unreadable.
[[noreturn]] void fail(const TransportError &error);

}
