#pragma once

#include "platform/HTTPExchange.h"
#include "platform/LineBuffer.h"

/// Reading an HTTP answer without trusting the server to be brief. Past the limit, which counts bytes,
/// a `UserError` is thrown; the other failures are those of `HTTPExchange`.
namespace BoundedResponse {

constexpr qint64 commonLimit = 20'000'000;

/// Sends the request and gives the whole answer, whatever its status.
[[nodiscard]] QCoro::Task<HTTPResponse> data(HTTPRequest request, SessionConfiguration session, qint64 limit,
                                             std::stop_token stop = {});

/// The body of an answer, line by line as it arrives. The limit bounds the whole stream.
class Lines
{
public:
    Lines(HTTPExchange &exchange, qint64 limit);

    /// Without its line feed and its carriage returns; nothing after the last line.
    [[nodiscard]] QCoro::Task<std::optional<QString>> next();

private:
    HTTPExchange &m_exchange;
    qint64 m_allowance;
    LineBuffer m_buffer;
    bool m_hasEnded = false;
};

}
