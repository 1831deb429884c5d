#include "support/LoopbackServer.h"

#include <QProcess>
#include <QSslKey>

namespace {

/// A private key followed by its self-signed certificate.
QByteArray makeCredentials()
{
    QProcess openssl;
    openssl.startCommand("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                         "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout /dev/stdout");
    openssl.waitForFinished();
    return openssl.readAllStandardOutput();
}

}

LoopbackServer::LoopbackServer()
{
    const QByteArray credentials = makeCredentials();
    QSslConfiguration configuration = m_formerDefault;
    configuration.setLocalCertificate(QSslCertificate(credentials));
    configuration.setPrivateKey(QSslKey(credentials, QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable,
                     [this] { serve(m_server.nextPendingConnection()); });
    m_server.listen(QHostAddress::LocalHost);
}

LoopbackServer::~LoopbackServer()
{
    QSslConfiguration::setDefaultConfiguration(m_formerDefault);
}

void LoopbackServer::beTrusted()
{
    QSslConfiguration trusting = m_formerDefault;
    trusting.addCaCertificate(m_server.sslConfiguration().localCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
}

void LoopbackServer::answer(const QString &path, int status, const QByteArray &body, const QByteArray &headerLines)
{
    m_answers[path] =
        "HTTP/1.1 " + QByteArray::number(status) + " -\r\nConnection: close\r\n" + headerLines + "\r\n" + body;
}

QUrl LoopbackServer::url(const QString &path) const
{
    return "https://127.0.0.1:" + QString::number(m_server.serverPort()) + path;
}

void LoopbackServer::serve(QTcpSocket *socket)
{
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
            return;
        const QString path = socket->readAll().split(' ').value(1);
        m_requestedPaths.append(path);
        if (m_answers.contains(path)) {
            socket->write(m_answers[path]);
            socket->disconnectFromHost();
        }
    });
}
