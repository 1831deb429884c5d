/*
 * Caps how much of an HTTP answer is taken in, either whole or line by line. `Lines` only refers
 * to its exchange, which must outlive it.
 */
#include "platform/BoundedResponse.h"

namespace {

UserError tooLarge()
{
    return UserError("La réponse du serveur est trop volumineuse.");
}

QString textOf(QByteArray line)
{
    return QString::fromUtf8(line.replace('\r', ""));
}

}

QCoro::Task<HTTPResponse> BoundedResponse::data(HTTPRequest request, SessionConfiguration session, qint64 limit,
                                                std::stop_token stop)
{
    HTTPExchange exchange(request, session, stop);
    HTTPResponse response = co_await exchange.head();
    // A declared length allows an early refusal, but it may be absent, so the bytes are counted as
    // well.
    if (response.headers.value("content-length").toLongLong() > limit)
        throw tooLarge();
    // The extra byte tells a body that is too long from one that just fits.
    response.body = co_await exchange.readAtMost(limit + 1);
    if (response.body.size() > limit)
        throw tooLarge();
    co_return response;
}

BoundedResponse::Lines::Lines(HTTPExchange &exchange, qint64 limit)
    : m_exchange(exchange)
    , m_allowance(limit)
{
}

QCoro::Task<std::optional<QString>> BoundedResponse::Lines::next()
{
    while (!m_hasEnded) {
        if (const auto line = m_buffer.takeLine())
            co_return textOf(*line);
        if (m_allowance < 0)
            throw tooLarge();

        const QByteArray bytes = co_await m_exchange.read();
        // With 10 bytes allowed and 15 read, 10 are kept and the allowance falls to −5. Complete
        // lines among those 10 are still given before the error.
        m_buffer.append(bytes.left(m_allowance));
        m_allowance -= bytes.size();
        m_hasEnded = bytes.isEmpty();
        if (m_hasEnded) {
            if (const QString last = textOf(m_buffer.rest().toByteArray()); !last.isEmpty())
                co_return last;
        }
    }
    co_return std::nullopt;
}
