#include "ai/accounts/ChatGPTVaultStore.h"

#include "core/Result.h"
#include "platform/WhileAlive.h"

#include <QScopeGuard>

namespace {

constexpr auto unreadable = "La connexion ChatGPT enregistrée n’a pas pu être lue dans le Trousseau.";

}

ChatGPTVaultStore::ChatGPTVaultStore(CredentialStore credentials)
    : m_credentials(credentials)
{
}

QCoro::Task<> ChatGPTVaultStore::load()
{
    const std::function work = [this] { return read(); };
    if (!m_isLoaded)
        co_await inTurn(work);
}

QCoro::Task<> ChatGPTVaultStore::update(const Edit &edit, IfUnwritable fallback)
{
    return inTurn([=, this] { return write(edit, fallback); });
}

QCoro::Task<> ChatGPTVaultStore::clearTokens(QString clientID)
{
    const Edit clear = [clientID](ChatGPTVault &vault) { vault.clearTokens(clientID); };
    try {
        co_await update(clear, IfUnwritable::ChangeInMemory);
    } catch (const UserError &) {
        publish(m_vault, "Les jetons ont été retirés de la session, mais le Trousseau n’a pas pu être mis à jour.");
        throw;
    }
}

QCoro::Task<> ChatGPTVaultStore::inTurn(std::function<QCoro::Task<>()> work)
{
    while (m_isBusy)
        co_await m_turnEnded.next();
    m_isBusy = true;
    const auto endTurn = qScopeGuard([self = QPointer(this)] {
        if (!self)
            return;
        self->m_isBusy = false;
        self->m_turnEnded.wake();
    });
    co_await work();
}

QCoro::Task<> ChatGPTVaultStore::read()
{
    if (m_isLoaded)
        co_return;
    QString text;
    try {
        text = co_await whileAlive(this, m_credentials.read(account));
    } catch (const UserError &) {
        publish(m_vault, unreadable);
        throw;
    }
    m_isLoaded = true;
    const auto decoded = Result<ChatGPTVault>::of([&] { return ChatGPTVault::decode(text); });
    publish(decoded ? decoded.value() : ChatGPTVault(), decoded ? "" : unreadable);
}

QCoro::Task<> ChatGPTVaultStore::write(Edit edit, IfUnwritable fallback)
{
    co_await read();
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

void ChatGPTVaultStore::publish(const ChatGPTVault &vault, const QString &storageError)
{
    m_vault = vault;
    m_storageError = storageError;
    emit changed();
}
