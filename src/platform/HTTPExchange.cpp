#include "platform/HTTPExchange.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QSslConfiguration>

namespace {

constexpr qint64 readAheadBytes = 1 << 20;

/// When a server hangs up without answering, Qt sends the request again if it can rewind the body. That
/// would repeat a paid request or spend a refresh token twice.
class OneWayBody : public QIODevice
{
public:
    explicit OneWayBody(const QByteArray &bytes)
    {
        m_bytes.setData(bytes);
        m_bytes.open(ReadOnly);
        QIODevice::open(ReadOnly | Unbuffered);
    }

    [[nodiscard]] bool isSequential() const override { return true; }
    [[nodiscard]] qint64 bytesAvailable() const override { return m_bytes.bytesAvailable(); }
    bool reset() override { return false; }

private:
    qint64 readData(char *data, qint64 size) override { return m_bytes.atEnd() ? -1 : m_bytes.read(data, size); }
    qint64 writeData(const char *, qint64) override { return -1; }

    QBuffer m_bytes;
};

QNetworkRequest networkRequest(const HTTPRequest &request, const SessionConfiguration &session)
{
    QNetworkRequest result(request.url);
    if (session.route) {
        result.setUrl(session.route(request.url));
        result.setRawHeader("host", request.url.authority(QUrl::FullyEncoded).toLatin1());
    }
    for (const auto &[name, value] : request.headers.asKeyValueRange()) {
        // A line break, in a pasted key for instance, would start another header.
        result.setRawHeader(name, QByteArray(value).replace('\r', "").replace('\n', ""));
    }
    if (!session.trustedCertificates.isEmpty()) {
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificates(session.trustedCertificates);
        result.setSslConfiguration(trusting);
    }
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // HTTP/2 has reasons of its own to repeat a request.
    result.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return result;
}

QNetworkReply *send(QNetworkAccessManager &network, const HTTPRequest &request, const SessionConfiguration &session)
{
    QNetworkRequest prepared = networkRequest(request, session);
    // Without TLS, Qt also repeats a GET whose answer comes very promptly, unless it has a one-way body.
    if (request.method == "GET" && prepared.url().scheme() == "https")
        return network.get(prepared);

    prepared.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
    prepared.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *body = new OneWayBody(request.body);
    QNetworkReply *reply = network.sendCustomRequest(prepared, request.method, body);
    body->setParent(reply);
    return reply;
}

bool isOffline()
{
    return std::ranges::none_of(QNetworkInterface::allAddresses(), &QHostAddress::isGlobal);
}

bool endsByHangingUp(const QNetworkReply &reply)
{
    return !reply.hasRawHeader("content-length") && !reply.hasRawHeader("transfer-encoding");
}

std::optional<TransportError::Kind> failureOf(const QNetworkReply &reply)
{
    using enum TransportError::Kind;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt can take the end of a very prompt answer for a lost connection, and complain that it cannot send again.
    if (reply.error() == QNetworkReply::ContentReSendError && status != 0 && endsByHangingUp(reply))
        return std::nullopt;

    switch (reply.error()) {
    case QNetworkReply::NoError:
        return std::nullopt;
    case QNetworkReply::TimeoutError:
        return TimedOut;
    case QNetworkReply::SslHandshakeFailedError:
        return Insecure;
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
        return Malformed;
    case QNetworkReply::HostNotFoundError:
        return isOffline() ? Offline : Unreachable;
    default:
        break;
    }
    // The later errors only restate a status, or tell that a redirect could not have been followed.
    if (reply.error() >= QNetworkReply::ContentAccessDenied && status >= 300)
        return std::nullopt;
    return reply.error() == QNetworkReply::UnknownContentError ? Malformed : Unreachable;
}

}

HTTPExchange::HTTPExchange(const HTTPRequest &request, const SessionConfiguration &session, std::stop_token stop)
    : m_stop(std::move(stop))
    , m_network(std::make_unique<QNetworkAccessManager>())
{
    checkCancellation(m_stop);
    m_reply = send(*m_network, request, session);
    m_reply->setReadBufferSize(readAheadBytes);
    watch(request);
}

HTTPExchange::~HTTPExchange() = default;

QCoro::Task<HTTPResponse> HTTPExchange::head()
{
    while (!m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        checkFailure();
        if (m_reply->isFinished())
            throw TransportError(TransportError::Kind::Malformed);
        co_await m_progress.next(m_stop);
    }
    HTTPResponse response;
    response.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto &[name, value] : m_reply->rawHeaderPairs())
        response.headers[name.toLower()] = value;
    co_return response;
}

QCoro::Task<QByteArray> HTTPExchange::read()
{
    while (true) {
        checkCancellation(m_stop);
        if (m_reply->bytesAvailable() > 0 && !m_hasTimedOut) {
            if (QByteArray bytes = m_reply->read(readAheadBytes); !bytes.isEmpty())
                co_return bytes;
        }
        checkFailure();
        if (m_reply->isFinished())
            co_return QByteArray();
        co_await m_progress.next(m_stop);
    }
}

QCoro::Task<QByteArray> HTTPExchange::readAtMost(qint64 count)
{
    QByteArray body;
    while (body.size() < count) {
        const QByteArray bytes = co_await read();
        if (bytes.isEmpty())
            break;
        body += bytes;
    }
    body.truncate(count);
    co_return body;
}

/// The timers are ours because Qt reports its own time-out as a cancellation, which nobody would be told of.
void HTTPExchange::watch(const HTTPRequest &request)
{
    const auto advance = [this] {
        m_idleTimer.start();
        m_progress.wake();
    };
    QObject::connect(m_reply, &QNetworkReply::uploadProgress, &m_idleTimer, advance);
    for (const auto signal : {&QNetworkReply::metaDataChanged, &QNetworkReply::finished})
        QObject::connect(m_reply, signal, &m_idleTimer, advance);
    QObject::connect(m_reply, &QNetworkReply::readyRead, &m_idleTimer, advance);

    for (QTimer *timer : {&m_idleTimer, &m_totalTimer}) {
        timer->callOnTimeout([this] {
            m_hasTimedOut = !m_reply->isFinished();
            m_progress.wake();
        });
    }
    m_idleTimer.start(request.idleTimeout);
    m_totalTimer.start(request.totalTimeout);
}

void HTTPExchange::checkFailure() const
{
    if (m_hasTimedOut)
        throw TransportError(TransportError::Kind::TimedOut);
    if (const auto failure = failureOf(*m_reply))
        throw TransportError(*failure);
}
