/*
 * Runs a separate D-Bus session bus and, on request, a GNOME keyring on it, then queries that
 * keyring through the Secret Service interface. The bus must be up before the first use of
 * `QDBusConnection::sessionBus()`, which keeps its connection for the process. Both daemons are
 * child processes that are started here and stopped by the destructor.
 */
#include "support/PrivateDesktop.h"

#include "core/Files.h"
#include "support/Awaiting.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDir>
#include <QDirIterator>

namespace {

constexpr auto loginCollection = "/org/freedesktop/secrets/collection/login";

QDBusMessage call(const QString &path, const QString &interface, const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall("org.freedesktop.secrets", path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

ChildProcess::Handle start(const QString &program, const QStringList &arguments)
{
    auto process = ChildProcess::prepare({program, program, arguments, QProcessEnvironment::systemEnvironment()},
                                         "Trevalune-test-");
    process->start();
    return process;
}

}

PrivateDesktop::PrivateDesktop()
{
    const QString configuration =
        m_folder.write("bus.conf", "<busconfig><type>session</type><listen>" + address().toUtf8() + R"(</listen>
        <policy context="default"><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/></policy>
        </busconfig>)");
    m_bus = start("dbus-daemon", {"--nofork", "--print-address", "--config-file=" + configuration});
    // The daemon prints its address once it listens, so a readable line means that clients can
    // connect.
    runUntil([this] { return m_bus->canReadLine(); });
}

PrivateDesktop::~PrivateDesktop()
{
    // The keyring is a client of the bus, so it stops first. It is null if it was never started.
    for (ChildProcess *process : {m_keyring.get(), m_bus.get()}) {
        if (process) {
            process->stop();
            process->waitForFinished();
        }
    }
}

void PrivateDesktop::startKeyring()
{
    m_keyring = start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
    m_keyring->write("password");
    // The daemon reads the password from its standard input, and closing the channel marks the
    // end.
    m_keyring->closeWriteChannel();
    runUntil([] {
        // Until the keyring is on the bus the call fails and yields an invalid variant, which does
        // not equal false, so the wait goes on.
        const QDBusReply<QVariant> isLocked = call(loginCollection, "org.freedesktop.DBus.Properties", "Get",
                                                   {"org.freedesktop.Secret.Collection", "Locked"});
        return isLocked.value() == false;
    });
}

void PrivateDesktop::lockKeyring()
{
    // The element type matters: it is sent as an array of object paths, which a list of strings
    // would not be.
    const QList<QDBusObjectPath> collections = {QDBusObjectPath(loginCollection)};
    call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "Lock", {QVariant::fromValue(collections)});
}

qsizetype PrivateDesktop::itemCount(const QString &service, const QString &account)
{
    using Attributes = QMap<QString, QString>;
    qDBusRegisterMetaType<Attributes>();
    const QVariant attributes = QVariant::fromValue(Attributes{{"server", service}, {"user", account}});
    // The method returns unlocked items, then locked ones, and the reply type reads only the first
    // list. A failed call counts as 0.
    const QDBusReply<QList<QDBusObjectPath>> unlocked =
        call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "SearchItems", {attributes});
    return unlocked.value().size();
}

QStringList filesHolding(const QByteArray &text)
{
    QStringList paths;
    // `next` moves the iterator, and `filePath` then names that same file.
    for (QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         files.hasNext();) {
        if (Files::read(files.next()).contains(text))
            paths.append(files.filePath());
    }
    return paths;
}
