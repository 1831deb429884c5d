#pragma once

#include "platform/HTTP.h"

#include <QPointer>
#include <QSslServer>

/// A real HTTP server on this machine, which also speaks HTTPS with a certificate that nobody trusts until asked to.
class LoopbackServer
{
public:
    struct Request
    {
        QByteArray method;
        /// The path and the query, as they were sent.
        QString target;
        HTTPHeaders headers;
        QByteArray body;
        /// Whether it came over HTTPS.
        bool isSecure = false;
    };

    /// The server's side of one exchange. A test may keep a copy and answer later.
    class Reply
    {
    public:
        explicit Reply(QTcpSocket *socket);

        /// The whole answer.
        void send(int status, const QByteArray &body, const QByteArray &headerLines = {}) const;
        void sendJSON(int status, const JSONValue &body) const;

        /// A streamed answer is `begin`, any number of `write`, and `close`.
        void begin(int status, const QByteArray &headerLines = {}) const;
        void write(const QByteArray &bytes) const;
        void close() const;

        /// False once either side has hung up.
        [[nodiscard]] bool isOpen() const;

    private:
        QPointer<QTcpSocket> m_socket;
    };

    using Handler = std::function<void(const Request &, Reply)>;

    /// Listens on ports that the system chooses, or on the given one for HTTPS.
    explicit LoopbackServer(quint16 securePort = 0);
    ~LoopbackServer();

    /// Whether it listens: a given port may be taken.
    [[nodiscard]] bool isListening() const { return m_secureServer.isListening(); }

    /// Its certificate, in PEM, for a program that should trust it.
    [[nodiscard]] QByteArray certificate() const;

    /// Until the server goes, the requests of this process accept its certificate.
    void beTrusted();

    /// Serves a path, whatever the query. A path that nothing serves is met with silence.
    void handle(const QString &path, Handler handler);
    void answer(const QString &path, int status, const QByteArray &body, const QByteArray &headerLines = {});
    void answerJSON(const QString &path, int status, const JSONValue &body);

    /// Over HTTPS.
    [[nodiscard]] QUrl url(const QString &path) const;
    [[nodiscard]] QUrl plainURL(const QString &path) const;

    /// Brings here the requests for any host; their "host" header tells which one was meant.
    [[nodiscard]] SessionConfiguration session() const;

    /// Every request, unless `keepsRequests` was turned off.
    [[nodiscard]] const QList<Request> &requests() const { return m_requests; }
    [[nodiscard]] QStringList requestedPaths() const;

    /// A server that runs for long may keep no request.
    bool keepsRequests = true;

private:
    void serve(QTcpSocket *socket);

    QSslConfiguration m_formerDefault = QSslConfiguration::defaultConfiguration();
    QHash<QString, Handler> m_handlers;
    QList<Request> m_requests;
    QTcpServer m_plainServer;
    QSslServer m_secureServer;
};
