#pragma once

#include "site/account/SiteOAuthTokens.h"
#include "site/sync/SiteUser.h"

/// The session with the account site as the keyring keeps it: the site, the user, and the tokens while signed in.
struct StoredSiteSession
{
    /// Compact JSON; the tokens are left out when there are none.
    [[nodiscard]] QByteArray encode() const;

    /// Throws a `UserError` for anything but the JSON that `encode` writes. Keys it does not know are ignored.
    [[nodiscard]] static StoredSiteSession decode(QByteArrayView stored);

    /// Whether it belongs to this site, names a real user, and holds no tokens of a wrong shape.
    [[nodiscard]] bool isAcceptable(const SiteOAuthConfiguration &configuration) const;

    /// What identifies the account, for stores and documents alike.
    [[nodiscard]] QString accountKey() const;

    bool operator==(const StoredSiteSession &) const = default;

    QUrl issuer;
    SiteUser user;
    std::optional<SiteOAuthTokens> tokens;
};
