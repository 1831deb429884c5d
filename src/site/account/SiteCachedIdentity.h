#pragma once

#include "site/sync/SiteUser.h"

#include <QUrl>

class Preferences;

/// The last user signed in to a site, remembered in the preferences so that the synced copies of that account
/// stay listed while the keyring holds no session. It holds no token.
namespace SiteCachedIdentity {

constexpr auto key = "site.cached.identity";

/// The user remembered for the site of `issuer`; nothing when none is, or what is stored cannot be used.
[[nodiscard]] std::optional<SiteUser> read(const Preferences &preferences, const QUrl &issuer);

void write(Preferences &preferences, const QUrl &issuer, const SiteUser &user);

}
