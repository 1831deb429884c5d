#pragma once

#include "platform/SecretStore.h"
#include "platform/TurnQueue.h"

/// The desktop's keyring. Nothing touches it before the first operation, and nothing falls back on a file.
class Keyring : public SecretStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString service, QString account) override;
    QCoro::Task<> write(QString service, QString account, QString secret) override;
    QCoro::Task<> remove(QString service, QString account) override;

private:
    TurnQueue m_queue;
};
