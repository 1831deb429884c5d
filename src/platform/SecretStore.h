#pragma once

#include "core/UserError.h"

#include <QCoroTask>

#include <optional>

/// The keyring is missing, locked or failing. The message tells the teacher what to do about it.
class SecretStoreError : public UserError
{
public:
    SecretStoreError(int status, QString message)
        : UserError(std::move(message))
        , m_status(status)
    {
    }

    /// The keyring's own error number.
    [[nodiscard]] int status() const { return m_status; }

private:
    int m_status;
};

/// The only place for secrets: one for each service and account. Operations take effect in the order
/// in which they were asked for, and fail with a `SecretStoreError`.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    /// Nothing when no such secret is stored.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString service, QString account) = 0;

    [[nodiscard]] virtual QCoro::Task<> write(QString service, QString account, QString secret) = 0;

    /// A secret that is already absent is no error.
    [[nodiscard]] virtual QCoro::Task<> remove(QString service, QString account) = 0;
};
