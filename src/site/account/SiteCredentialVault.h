#pragma once

#include "platform/SecretStore.h"

/// The keyring item that holds the session with the account site, as JSON. Nothing else keeps its tokens.
/// The store must outlive the calls. A keyring that refuses is a `SiteAuthError::Keychain`.
namespace SiteCredentialVault {

constexpr auto service = "trevalune.mac.site";
constexpr auto account = "trevalune.oauth.session";

/// Nothing when no session was ever stored.
[[nodiscard]] QCoro::Task<std::optional<QByteArray>> read(SecretStore &secrets);

/// Creates the item, or replaces its value.
[[nodiscard]] QCoro::Task<> write(SecretStore &secrets, QByteArray session);

}
