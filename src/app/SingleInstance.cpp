/*
 * Lets the first process of a data folder listen on a local socket, and later ones send it their
 * files and leave. `claimOrHandOver` tries to listen, then to hand over, and runs anyway if both
 * fail. The sender writes one serialized list and waits for a byte in return; the receiver answers
 * once the list is complete, then emits `relaunched`.
 */
#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Applies to the connection and to the answer separately, so a hand-over can take up to 30 seconds
// before it gives up.
constexpr int answerMilliseconds = 15'000;

// The kernel fills in the peer's credentials, so the other process cannot simply declare them. A
// failed query counts as another user.
bool isSameUser(const QLocalSocket &socket)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
           && peer.uid == geteuid();
}

}

// Hashing gives a name of fixed length, 64 hexadecimal digits after the prefix, however long the
// path is.
SingleInstance::SingleInstance(const QString &dataFolder)
    : m_name("trevalune-" + QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha256).toHex())
{
    m_server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection())
            receive(socket);
    });
}

SingleInstance::Outcome SingleInstance::claimOrHandOver(const QStringList &files)
{
    if (m_server.listen(m_name))
        return Outcome::Run;
    if (handOver(files))
        return Outcome::HandedOver;
    // The other process was quitting, or no longer answers: the teacher must still get a window.
    m_server.listen(m_name);
    return Outcome::Run;
}

bool SingleInstance::handOver(const QStringList &files) const
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(answerMilliseconds) || !isSameUser(socket))
        return false;
    QDataStream stream(&socket);
    stream << files;
    // The wait also sends the buffered list. Success means an answer came back, not merely that
    // the list was written.
    return socket.waitForReadyRead(answerMilliseconds);
}

void SingleInstance::receive(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!isSameUser(*socket)) {
        socket->abort();
        return;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        QDataStream stream(socket);
        QStringList files;
        // The list may arrive in pieces. An incomplete read is rolled back, and the next
        // `readyRead` starts again from its first byte.
        stream.startTransaction();
        stream >> files;
        if (!stream.commitTransaction())
            return;
        // The answer leaves before the signal, so the other launch does not wait while the files
        // are being opened.
        socket->write("\n");
        socket->flush();
        emit relaunched(files);
    });
}
