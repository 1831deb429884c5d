/*
 * Reads and writes secrets under one service name, one per account, and turns keyring errors into
 * messages for the teacher.
 */
#include "ai/clients/CredentialStore.h"

#include "model/ScenarioError.h"

namespace {

// The opening must end with "(": the status and the closing parenthesis follow it, then the
// keyring's own message.
ScenarioError failure(const QString &opening, const SecretStoreError &error)
{
    return ScenarioError::invalid(opening + QString::number(error.status()) + "). " + error.message());
}

}

CredentialStore::CredentialStore(SecretStore &secrets)
    : m_secrets(&secrets)
{
}

QCoro::Task<QString> CredentialStore::read(QString account) const
{
    try {
        const std::optional<QString> secret = co_await m_secrets->read(service, account);
        co_return secret.value_or("");
    } catch (const SecretStoreError &error) {
        throw failure("Lecture du Trousseau impossible (", error);
    }
}

QCoro::Task<> CredentialStore::save(QString value, QString account) const
{
    try {
        // Saving an empty text removes the entry, which read then returns as an empty text again.
        if (value.isEmpty())
            co_await m_secrets->remove(service, account);
        else
            co_await m_secrets->write(service, account, value);
    } catch (const SecretStoreError &error) {
        throw failure(value.isEmpty() ? "Suppression de la clé impossible ("
                                      : "Enregistrement dans le Trousseau impossible (",
                      error);
    }
}
