#include "platform/Keyring.h"

#include "platform/Wakeup.h"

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

/// QtKeychain runs its jobs one at a time, in the order in which they were started.
QCoro::Task<> run(QKeychain::Job &job, QString account)
{
    Wakeup finished;
    QObject::connect(&job, &QKeychain::Job::finished, [&finished] { finished.wake(); });
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(account);
    job.start();
    co_await finished.next();
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        throw failure(job.error());
}

}

QCoro::Task<std::optional<QString>> Keyring::read(QString service, QString account)
{
    QKeychain::ReadPasswordJob job(service);
    co_await run(job, account);
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    co_return job.textData();
}

QCoro::Task<> Keyring::write(QString service, QString account, QString secret)
{
    QKeychain::WritePasswordJob job(service);
    job.setTextData(secret);
    co_await run(job, account);
}

QCoro::Task<> Keyring::remove(QString service, QString account)
{
    QKeychain::DeletePasswordJob job(service);
    co_await run(job, account);
}
