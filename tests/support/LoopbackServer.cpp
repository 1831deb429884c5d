/*
 * Answers HTTP requests on two loopback ports, one plain and one encrypted, from a table of
 * handlers keyed by path. Each connection gathers bytes until `parseRequest` finds a complete
 * request, which is then recorded and passed to its handler with a `Reply` bound to the socket.
 * The server works through signals, so the thread's event loop must run for anything to be
 * answered. Trust in its certificate is a process-wide default, which the destructor puts back.
 */
#include "support/LoopbackServer.h"

#include "core/JSON.h"

#include <QProcess>
#include <QSslKey>

namespace {

/// A private key followed by its self-signed certificate.
QByteArray makeCredentials()
{
    QProcess openssl;
    // The certificate goes to standard output by default and `-keyout` sends the key there too, so
    // a single read yields both. `-nodes` leaves the key without a passphrase, and the alternative
    // name lets a client match the certificate to the IP address.
    openssl.startCommand("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                         "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout /dev/stdout");
    openssl.waitForFinished();
    return openssl.readAllStandardOutput();
}

/// Nothing until the bytes hold the whole request.
std::optional<LoopbackServer::Request> parseRequest(const QByteArray &bytes)
{
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    // Splitting at the line feed leaves a carriage return on each line but the last. For headers,
    // `trimmed` removes it; in "GET /a?b=1 HTTP/1.1" it stays on the third word, which is not
    // used.
    QByteArrayList lines = bytes.first(headEnd).split('\n');
    const QByteArrayList requestLine = lines.takeFirst().split(' ');
    LoopbackServer::Request request{requestLine.value(0), requestLine.value(1), {}, bytes.sliced(headEnd + 4)};
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers[line.left(colon).toLower()] = line.mid(colon + 1).trimmed();
    }
    // With a Content-Length of 10 and 4 bytes of body so far, the request is not complete yet. A
    // missing header counts as 0, so such a request is complete once its head is.
    if (request.body.size() < request.headers.value("content-length").toLongLong())
        return std::nullopt;
    return request;
}

QString pathOf(const LoopbackServer::Request &request)
{
    return request.target.section('?', 0, 0);
}

}

LoopbackServer::Reply::Reply(QTcpSocket *socket)
    : m_socket(socket)
{
}

void LoopbackServer::Reply::send(int status, const QByteArray &body, const QByteArray &headerLines) const
{
    begin(status, headerLines);
    write(body);
    close();
}

void LoopbackServer::Reply::sendJSON(int status, const JSONValue &body) const
{
    const QByteArray bytes = JSON::compact(body);
    send(status, bytes,
         "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(bytes.size()) + "\r\n");
}

void LoopbackServer::Reply::begin(int status, const QByteArray &headerLines) const
{
    // Each line in `headerLines` must bring its own line ending, since the last one added here
    // closes the head. A body without a length ends when the connection closes.
    write("HTTP/1.1 " + QByteArray::number(status) + " -\r\nConnection: close\r\n" + headerLines + "\r\n");
}

void LoopbackServer::Reply::write(const QByteArray &bytes) const
{
    if (isOpen()) {
        m_socket->write(bytes);
        // Sends the bytes now, so that a streamed piece can reach the client before the next one
        // is written.
        m_socket->flush();
    }
}

void LoopbackServer::Reply::close() const
{
    // Bytes still waiting are written before the connection goes down.
    if (isOpen())
        m_socket->disconnectFromHost();
}

bool LoopbackServer::Reply::isOpen() const
{
    // The pointer becomes null when the socket is deleted, so a reply kept too long does nothing.
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

LoopbackServer::LoopbackServer(quint16 securePort)
{
    // Made once per process, as it takes a run of openssl; servers built later share the same
    // certificate.
    static const QByteArray credentials = makeCredentials();
    QSslConfiguration configuration = m_formerDefault;
    configuration.setLocalCertificate(QSslCertificate(credentials));
    configuration.setPrivateKey(QSslKey(credentials, QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_secureServer.setSslConfiguration(configuration);
    for (QTcpServer *server : std::initializer_list<QTcpServer *>{&m_plainServer, &m_secureServer}) {
        // For the encrypted server this signal comes after the handshake, so `serve` gets a socket
        // that is ready to read.
        QObject::connect(server, &QTcpServer::pendingConnectionAvailable,
                         [this, server] { serve(server->nextPendingConnection()); });
        server->listen(QHostAddress::LocalHost, server == &m_secureServer ? securePort : 0);
    }
}

LoopbackServer::~LoopbackServer()
{
    QSslConfiguration::setDefaultConfiguration(m_formerDefault);
}

QByteArray LoopbackServer::certificate() const
{
    return m_secureServer.sslConfiguration().localCertificate().toPem();
}

void LoopbackServer::beTrusted()
{
    QSslConfiguration trusting = m_formerDefault;
    // A self-signed certificate is its own authority, so adding it as one is enough for
    // verification to succeed.
    trusting.addCaCertificate(m_secureServer.sslConfiguration().localCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
}

void LoopbackServer::handle(const QString &path, Handler handler)
{
    m_handlers[path] = std::move(handler);
}

void LoopbackServer::answer(const QString &path, int status, const QByteArray &body, const QByteArray &headerLines)
{
    handle(path, [=](const Request &, const Reply &reply) { reply.send(status, body, headerLines); });
}

void LoopbackServer::answerJSON(const QString &path, int status, const JSONValue &body)
{
    handle(path, [=](const Request &, const Reply &reply) { reply.sendJSON(status, body); });
}

QUrl LoopbackServer::url(const QString &path) const
{
    return "https://127.0.0.1:" + QString::number(m_secureServer.serverPort()) + path;
}

QUrl LoopbackServer::plainURL(const QString &path) const
{
    return "http://127.0.0.1:" + QString::number(m_plainServer.serverPort()) + path;
}

SessionConfiguration LoopbackServer::session() const
{
    return {[here = plainURL("")](QUrl url) {
        // Only the scheme and the authority change: a request for /v1?x=1 on any host keeps that
        // path and query. It goes to the plain port, so no certificate is involved.
        url.setScheme(here.scheme());
        url.setAuthority(here.authority());
        return url;
    }};
}

QStringList LoopbackServer::requestedPaths() const
{
    QStringList paths;
    for (const Request &request : m_requests)
        paths.append(pathOf(request));
    return paths;
}

void LoopbackServer::serve(QTcpSocket *socket)
{
    // A request may arrive in several pieces, so each connection keeps its own buffer in the
    // lambda, which lives as long as the socket.
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received = QByteArray()]() mutable {
        received += socket->readAll();
        std::optional<Request> request = parseRequest(received);
        if (!request)
            return;
        request->isSecure = qobject_cast<QSslSocket *>(socket) != nullptr;
        received.clear();
        if (keepsRequests)
            m_requests.append(*request);
        // A copy, so a handler may replace itself through `handle` while it runs.
        if (const Handler handler = m_handlers.value(pathOf(*request)))
            handler(*request, Reply(socket));
    });
}
