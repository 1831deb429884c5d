/*
 * Loads the vault from the keyring once, then applies edits to it one turn at a time. An update
 * edits a copy, saves it, and makes it the current vault once the save has succeeded, or after a
 * failed save if the caller asked for that. Listeners hear of each new state through `publish`.
 */
#include "ai/accounts/ChatGPTVaultStore.h"

#include "core/Result.h"
#include "platform/WhileAlive.h"

namespace {

constexpr auto unreadable = "La connexion ChatGPT enregistrée n’a pas pu être lue dans le Trousseau.";

}

ChatGPTVaultStore::ChatGPTVaultStore(CredentialStore credentials)
    : m_credentials(credentials)
{
}

QCoro::Task<> ChatGPTVaultStore::load()
{
    if (m_isLoaded)
        co_return;
    const TurnQueue::Turn turn(m_queue);
    co_await whileAlive(this, turn.wait());
    co_await read();
}

QCoro::Task<> ChatGPTVaultStore::update(Edit edit, IfUnwritable fallback)
{
    const TurnQueue::Turn turn(m_queue);
    co_await whileAlive(this, turn.wait());
    // An edit must start from the stored registrations; if they cannot be read, this throws before
    // anything is saved.
    co_await read();
    // A copy, so that an edit that throws leaves the current vault untouched.
    ChatGPTVault edited = m_vault;
    edit(edited);
    try {
        co_await whileAlive(this, m_credentials.save(edited.encode(), account));
    } catch (const UserError &) {
        if (fallback == IfUnwritable::ChangeInMemory)
            publish(edited, m_storageError);
        throw;
    }
    publish(edited, {});
}

QCoro::Task<> ChatGPTVaultStore::clearTokens(QString clientID)
{
    const Edit clear = [clientID](ChatGPTVault &vault) { vault.clearTokens(clientID); };
    try {
        co_await update(clear, IfUnwritable::ChangeInMemory);
    } catch (const UserError &) {
        // When the save failed, `update` has already published the vault without the tokens; this
        // adds the message.
        publish(m_vault, "Les jetons ont été retirés de la session, mais le Trousseau n’a pas pu être mis à jour.");
        throw;
    }
}

QCoro::Task<> ChatGPTVaultStore::read()
{
    // Tested again after the wait, as an earlier turn may have done the reading.
    if (m_isLoaded)
        co_return;
    QString text;
    try {
        text = co_await whileAlive(this, m_credentials.read(account));
    } catch (const UserError &) {
        publish(m_vault, unreadable);
        throw;
    }
    // Set before decoding: malformed text is not read again, whereas a failed read leaves the flag
    // unset and the next call tries again.
    m_isLoaded = true;
    const auto decoded = Result<ChatGPTVault>::of([&] { return ChatGPTVault::decode(text); });
    publish(decoded ? decoded.value() : ChatGPTVault(), decoded ? "" : unreadable);
}

void ChatGPTVaultStore::publish(const ChatGPTVault &vault, const QString &storageError)
{
    m_vault = vault;
    m_storageError = storageError;
    emit changed();
}
