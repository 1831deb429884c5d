/*
 * Carries the session between the secret store, which deals in text, and callers, which deal in
 * UTF-8 bytes, and turns a `SecretStoreError` into a `SiteAuthError`.
 */
#include "site/account/SiteCredentialVault.h"

#include "site/account/SiteAuthError.h"

QCoro::Task<std::optional<QByteArray>> SiteCredentialVault::read(SecretStore &secrets)
{
    std::optional<QString> stored;
    try {
        stored = co_await secrets.read(service, account);
    } catch (const SecretStoreError &) {
        throw SiteAuthError(SiteAuthError::Keychain);
    }
    // An absent item is an empty optional, not an error.
    if (!stored)
        co_return std::nullopt;
    co_return stored->toUtf8();
}

QCoro::Task<> SiteCredentialVault::write(SecretStore &secrets, QByteArray session)
{
    try {
        co_await secrets.write(service, account, QString::fromUtf8(session));
    } catch (const SecretStoreError &) {
        throw SiteAuthError(SiteAuthError::Keychain);
    }
}
