#pragma once

#include "ai/accounts/ChatGPTVault.h"
#include "ai/clients/CredentialStore.h"
#include "core/ChangeNotifier.h"
#include "platform/TurnQueue.h"

/// The vault in memory and its item in the keyring, kept in step: one read or write at a time, and never a write
/// over an item that could not be read. Nothing touches the keyring before the first call.
class ChatGPTVaultStore : public ChangeNotifier
{
    Q_OBJECT

public:
    static constexpr auto account = "chatgpt.oauth.registrations";

    /// Gets the vault as it is when the write's turn comes; throwing calls the write off.
    using Edit = std::function<void(ChatGPTVault &)>;

    enum class IfUnwritable { ChangeNothing, ChangeInMemory };

    explicit ChatGPTVaultStore(CredentialStore credentials);

    /// Empty until it has been loaded.
    [[nodiscard]] const ChatGPTVault &vault() const { return m_vault; }

    /// What went wrong with the last reading, or the last clearing of tokens; empty when all is well.
    [[nodiscard]] const QString &storageError() const { return m_storageError; }

    /// Reads the item unless that has already succeeded. Content that cannot be decoded counts as none.
    [[nodiscard]] QCoro::Task<> load();

    [[nodiscard]] QCoro::Task<> update(Edit edit, IfUnwritable fallback = IfUnwritable::ChangeNothing);

    /// The tokens leave the memory even when the keyring refuses.
    [[nodiscard]] QCoro::Task<> clearTokens(QString clientID);

private:
    [[nodiscard]] QCoro::Task<> read();
    void publish(const ChatGPTVault &vault, const QString &storageError);

    CredentialStore m_credentials;
    ChatGPTVault m_vault;
    QString m_storageError;
    bool m_isLoaded = false;
    TurnQueue m_queue;
};
