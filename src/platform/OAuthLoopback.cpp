#include "platform/OAuthLoopback.h"

#include "core/Unicode.h"
#include "core/UserError.h"

#include <QNetworkProxy>
#include <QTcpSocket>

namespace {

constexpr qsizetype maximumConnections = 8;
constexpr qint64 maximumHeadBytes = 16'384;
constexpr auto callbackPath = "/auth/callback";
constexpr auto unavailable = "Le retour de connexion local n’est pas disponible. Réessayez.";

void reply(QTcpSocket *connection, const QByteArray &status, const QByteArray &body)
{
    // The empty item produces the blank line that separates the headers from the body.
    const QByteArrayList lines{"HTTP/1.1 " + status,
                               "Content-Type: text/plain; charset=utf-8",
                               "Cache-Control: no-store",
                               "Referrer-Policy: no-referrer",
                               "X-Content-Type-Options: nosniff",
                               "Connection: close",
                               "Content-Length: " + QByteArray::number(body.size()),
                               "",
                               body};
    connection->write(lines.join("\r\n"));
    // The answer must be on its way before the caller hears of the callback and closes the receiver.
    connection->flush();
    // Qt sends the remaining bytes before it disconnects; the signal that follows then drops the
    // connection.
    connection->disconnectFromHost();
}

}

OAuthLoopback::OAuthLoopback()
    : OAuthLoopback(Timeouts())
{
}

OAuthLoopback::OAuthLoopback(Timeouts timeouts)
    : m_timeouts(timeouts)
{
    // An application-wide proxy would otherwise apply to this listener too.
    m_listener.setProxy(QNetworkProxy::NoProxy);
    connect(&m_listener, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several connections, so the queue is emptied each time.
        while (QTcpSocket *connection = m_listener.nextPendingConnection())
            receive(connection);
    });
    connect(&m_listener, &QTcpServer::acceptError, this,
            [this] { stop(std::make_exception_ptr(UserError(unavailable))); });
    m_expiry.callOnTimeout(this,
                           [this] { stop(std::make_exception_ptr(UserError("La connexion a expiré. Recommencez."))); });
}

OAuthLoopback::~OAuthLoopback()
{
    stop();
}

QUrl OAuthLoopback::start()
{
    if (!m_listener.listen(QHostAddress::LocalHost))
        throw UserError(unavailable);
    // The system chooses a free port, so the origin is known only after listening has begun.
    m_origin = "http://127.0.0.1:" + QString::number(m_listener.serverPort());
    m_expiry.start(m_timeouts.signIn);
    return QUrl(m_origin + callbackPath);
}

QCoro::Task<QUrl> OAuthLoopback::waitForCallback(std::stop_token stopToken)
{
    checkCancellation(stopToken);
    const std::stop_callback onStop(stopToken, [self = QPointer(this)] {
        if (self)
            self->stop();
    });
    // An outcome reached before this call is returned without waiting.
    while (!isDecided())
        co_await m_decided.next();
    if (m_failure)
        std::rethrow_exception(m_failure);
    co_return QUrl(*m_callback); // QCoro would move from the member itself.
}

void OAuthLoopback::stop(std::exception_ptr error)
{
    m_listener.close();
    m_expiry.stop();
    // Dropping a connection takes it out of the list, so the loop takes the first one until none
    // is left.
    while (!m_connections.isEmpty())
        drop(m_connections.first());
    // A callback or an earlier error is kept, even when the destructor stops the receiver again.
    if (!isDecided())
        m_failure = std::move(error);
    m_decided.wake();
}

void OAuthLoopback::receive(QTcpSocket *connection)
{
    if (m_connections.size() >= maximumConnections)
        return drop(connection);
    m_connections.append(connection);
    // The extra byte lets the reader tell a head of exactly 16,384 bytes, which is accepted, from
    // a longer one.
    connection->setReadBufferSize(maximumHeadBytes + 1);
    connect(connection, &QTcpSocket::readyRead, this, [this, connection] { read(connection); });
    connect(connection, &QTcpSocket::disconnected, this, [this, connection] { drop(connection); });
    // The limit runs from the arrival of the connection, and a slow trickle of bytes does not
    // extend it. With the socket as context, the timer cannot fire after the socket is gone.
    QTimer::singleShot(m_timeouts.connection, connection, [this, connection] { drop(connection); });
}

void OAuthLoopback::read(QTcpSocket *connection)
{
    // Peeking leaves the bytes in the buffer, so a head that arrives in pieces is seen from its
    // start each time.
    const QByteArray received = connection->peek(maximumHeadBytes + 1);
    if (received.size() > maximumHeadBytes)
        return drop(connection);
    if (const std::optional<QString> head = Unicode::fromUtf8(received); head && head->contains("\r\n\r\n"))
        handle(*head, connection);
}

void OAuthLoopback::handle(const QString &head, QTcpSocket *connection)
{
    // Bytes that arrive after the head would otherwise have the same request handled and answered
    // twice.
    disconnect(connection, &QTcpSocket::readyRead, this, nullptr);
    const std::optional<QUrl> callback = callbackIn(head);
    if (!callback)
        return reply(connection, "404 Not Found", "Retour non reconnu.");
    if (isDecided())
        return reply(connection, "409 Conflict", "Ce retour a déjà été reçu. Revenez à Trevalune.");

    // New connections are refused from here on. Those already accepted stay open, and a second
    // callback on one of them gets the 409.
    m_listener.close();
    m_expiry.stop();
    reply(connection, "200 OK", "Retour reçu. Vous pouvez revenir à Trevalune pour terminer la connexion.");
    m_callback = callback;
    m_decided.wake();
}

void OAuthLoopback::drop(QTcpSocket *connection)
{
    m_connections.removeOne(connection);
    // This comes before the abort, whose disconnected signal would call this method again.
    // Deletion is deferred because the call may come from one of the socket's own signals.
    connection->disconnect(this);
    connection->abort();
    connection->deleteLater();
}

/// The host and the port are always ours, whatever the request's headers say.
std::optional<QUrl> OAuthLoopback::callbackIn(const QString &head) const
{
    // "GET /auth/callback?code=1 HTTP/1.1" gives three words, and the middle one is appended to
    // the origin. Another method or path, or a missing "?", gives nothing.
    const QStringList words = head.section("\r\n", 0, 0).split(' ', Qt::SkipEmptyParts);
    if (words.size() != 3 || words[0] != "GET" || !words[1].startsWith(QString(callbackPath) + '?'))
        return std::nullopt;
    const QUrl callback(m_origin + words[1]);
    return callback.isValid() ? std::optional(callback) : std::nullopt;
}
