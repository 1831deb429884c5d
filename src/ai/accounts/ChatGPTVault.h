#pragma once

#include "ai/accounts/ChatGPTCredential.h"

/// Every ChatGPT registration, kept as one JSON text in one item of the keyring.
struct ChatGPTVault
{
    QList<ChatGPTCredential> registrations;
    std::optional<QString> selectedClientID;

    /// Assigned by the service during a first sign-in that has not finished; the next attempt uses it again.
    std::optional<QString> pendingClientID;

    /// The empty text is the empty vault. Throws a `UserError` when any part is malformed.
    [[nodiscard]] static ChatGPTVault decode(const QString &text);
    [[nodiscard]] QString encode() const;

    [[nodiscard]] std::optional<ChatGPTCredential> registration(const QString &clientID) const;
    [[nodiscard]] std::optional<ChatGPTCredential> selected() const;

    /// Puts the registration last, in place of any that has its identifier.
    void store(const ChatGPTCredential &credential);

    void clearTokens(const QString &clientID);

    bool operator==(const ChatGPTVault &) const = default;
};
