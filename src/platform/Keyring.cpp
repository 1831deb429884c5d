/*
 * Reads, writes and deletes text secrets through QtKeychain jobs, each awaited inside a coroutine.
 * A public operation first waits for its turn in the queue and holds that turn until it returns or
 * throws. Reading and removing share one lookup, which asks the Secret Service over D-Bus whether
 * a secret reported as missing is in fact locked.
 */
#include "platform/Keyring.h"

#include "platform/Wakeup.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusPendingReply>
#include <qt6keychain/keychain.h>

namespace {

SecretStoreError failure(QKeychain::Error error)
{
    if (error == QKeychain::AccessDenied || error == QKeychain::AccessDeniedByUser)
        return {error, "Le trousseau est verrouillé. Déverrouillez-le, puis réessayez."};
    return {error,
            "Aucun trousseau n’est disponible. Installez ou démarrez un trousseau de clés (GNOME Keyring, KWallet), "
            "puis réessayez."};
}

QCoro::Task<> run(QKeychain::Job &job, QString account)
{
    Wakeup finished;
    QObject::connect(&job, &QKeychain::Job::finished, [&finished] { finished.wake(); });
    // The job belongs to the caller's coroutine frame, so it must not delete itself. The caller
    // also reads its error and its text after this returns.
    job.setAutoDelete(false);
    // With no keyring available, the job fails instead of storing the secret in plain text.
    job.setInsecureFallback(false);
    job.setKey(account);
    job.start();
    co_await finished.next();
    // A missing entry is no exception here: the lookup examines it further, and a deletion has
    // nothing left to do.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        throw failure(job.error());
}

QDBusMessage searchCall(const QString &service, const QString &account)
{
    using Attributes = QMap<QString, QString>;
    qDBusRegisterMetaType<Attributes>();
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                       "org.freedesktop.Secret.Service", "SearchItems");
    // The question must not launch a service that is not running. The call then fails, which
    // counts as not locked.
    call.setAutoStartService(false);
    // The attributes under which QtKeychain files a secret.
    call << QVariant::fromValue(Attributes{{"server", service}, {"user", account}});
    return call;
}

QCoro::Task<bool> isLockedAway(QString service, QString account)
{
    Wakeup finished;
    const QDBusPendingCallWatcher search(QDBusConnection::sessionBus().asyncCall(searchCall(service, account)));
    QObject::connect(&search, &QDBusPendingCallWatcher::finished, [&finished] { finished.wake(); });
    if (!search.isFinished())
        co_await finished.next();
    const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> unlockedAndLocked = search;
    // The reply holds the unlocked matches, then the locked ones, and a single item in the second
    // list is enough. An error reply gives false.
    co_return unlockedAndLocked.isValid() && !unlockedAndLocked.argumentAt<1>().isEmpty();
}

/// When the teacher declines to unlock the keyring, QtKeychain says that the secret does not exist.
/// Taken at its word, that would have the secret replaced.
QCoro::Task<std::optional<QString>> lookUp(QString service, QString account)
{
    QKeychain::ReadPasswordJob job(service);
    co_await run(job, account);
    if (job.error() == QKeychain::NoError)
        co_return job.textData();
    // Only a missing entry gets this far, since other errors have already been thrown.
    const bool isLocked = co_await isLockedAway(service, account);
    if (isLocked)
        throw failure(QKeychain::AccessDeniedByUser);
    co_return std::nullopt;
}

}

QCoro::Task<std::optional<QString>> Keyring::read(QString service, QString account)
{
    const TurnQueue::Turn turn(m_queue);
    co_await turn.wait();
    co_return co_await lookUp(service, account);
}

QCoro::Task<> Keyring::write(QString service, QString account, QString secret)
{
    const TurnQueue::Turn turn(m_queue);
    co_await turn.wait();
    QKeychain::WritePasswordJob job(service);
    job.setTextData(secret);
    co_await run(job, account);
}

QCoro::Task<> Keyring::remove(QString service, QString account)
{
    const TurnQueue::Turn turn(m_queue);
    co_await turn.wait();
    // Deleting passes over a locked secret and reports success; reading asks to unlock it, or fails.
    const std::optional<QString> secret = co_await lookUp(service, account);
    // Removing a secret that does not exist succeeds, while a locked one has already thrown in the
    // lookup.
    if (!secret)
        co_return;
    QKeychain::DeletePasswordJob job(service);
    co_await run(job, account);
}
