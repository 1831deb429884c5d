#pragma once

#include "platform/SecretStore.h"

/// The secrets of the AI features: API keys and the ChatGPT vault. Having no text and having an empty one
/// are the same state. A keyring that fails is a `ScenarioError`.
class CredentialStore
{
public:
    static constexpr auto service = "trevalune.mac.ai";

    explicit CredentialStore(SecretStore &secrets);

    [[nodiscard]] QCoro::Task<QString> read(QString account) const;
    [[nodiscard]] QCoro::Task<> save(QString value, QString account) const;

private:
    SecretStore *m_secrets;
};
