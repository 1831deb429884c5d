#pragma once

#include <QSslServer>
#include <QUrl>

/// A real HTTPS server on this machine, with a certificate made at start that nobody trusts until asked to.
class LoopbackServer
{
public:
    LoopbackServer();
    ~LoopbackServer();

    /// Until the server goes, the requests of this process accept its certificate.
    void beTrusted();

    /// A path that has no answer is met with silence.
    void answer(const QString &path, int status, const QByteArray &body, const QByteArray &headerLines = {});

    [[nodiscard]] QUrl url(const QString &path) const;
    [[nodiscard]] const QStringList &requestedPaths() const { return m_requestedPaths; }

private:
    void serve(QTcpSocket *socket);

    QSslServer m_server;
    QSslConfiguration m_formerDefault = QSslConfiguration::defaultConfiguration();
    QHash<QString, QByteArray> m_answers;
    QStringList m_requestedPaths;
};
