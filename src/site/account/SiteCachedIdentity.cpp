/*
 * Keeps one user as compact JSON under a single preferences key, beside the issuer, so a later
 * write replaces the user of any site.
 */
#include "site/account/SiteCachedIdentity.h"

#include "core/JSON.h"
#include "core/Preferences.h"

std::optional<SiteUser> SiteCachedIdentity::read(const Preferences &preferences, const QUrl &issuer)
{
    const JSONValue stored = JSON::parseOrNull(preferences.value(key).toString().toUtf8());
    const std::optional<SiteUser> user = SiteUser::fromJSON(stored["user"]);
    // The issuer must equal, fully encoded, what `write` stored; another site's user reads as
    // none.
    if (!user || user->id < 1 || stored["issuer"] != JSONValue(issuer.toString(QUrl::FullyEncoded)))
        return std::nullopt;
    return user;
}

void SiteCachedIdentity::write(Preferences &preferences, const QUrl &issuer, const SiteUser &user)
{
    const JSONObject identity{{"issuer", issuer.toString(QUrl::FullyEncoded)}, {"user", user.toJSON()}};
    preferences.setValue(key, QString::fromUtf8(JSON::compact(identity)));
}
