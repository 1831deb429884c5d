/*
 * Stands in for a keyring with a nested map that tests can fill, inspect or make refuse. Each
 * operation first awaits `access`, which counts it, waits for a wakeup and then throws if refused,
 * so a refused write leaves the map unchanged.
 */
#pragma once

#include "platform/SecretStore.h"
#include "platform/Wakeup.h"

#include <QMap>

/// A keyring in memory. Like the real one, it never answers before the event loop has turned.
class MemorySecretStore : public SecretStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString service, QString account) override
    {
        co_await access(refusesReads);
        if (!secrets.value(service).contains(account))
            co_return std::nullopt;
        co_return secrets.value(service).value(account);
    }

    QCoro::Task<> write(QString service, QString account, QString secret) override
    {
        co_await access(refusesWrites);
        secrets[service][account] = secret;
    }

    QCoro::Task<> remove(QString service, QString account) override
    {
        co_await access(refusesWrites);
        secrets[service].remove(account);
    }

    /// By service, then by account.
    QMap<QString, QMap<QString, QString>> secrets;
    bool refusesReads = false;
    bool refusesWrites = false;
    int accessCount = 0;

private:
    QCoro::Task<> access(bool isRefused)
    {
        ++accessCount;
        // The wait is taken before the wake, so that the wake has something to end.
        QCoro::Task<> turn = m_turn.next();
        m_turn.wake();
        co_await turn;
        // The flag was copied when the operation began, so changing it during the wait affects
        // only later operations.
        if (isRefused)
            throw SecretStoreError(4, "Le trousseau est verrouillé.");
    }

    Wakeup m_turn;
};
