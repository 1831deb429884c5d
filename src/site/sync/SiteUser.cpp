/*
 * Converts a site user from and to JSON; one absent or mistyped member rejects the whole user.
 */
#include "site/sync/SiteUser.h"

std::optional<SiteUser> SiteUser::fromJSON(const JSONValue &value)
{
    const std::optional<qint64> id = value["id"].asInteger();
    const std::optional<QString> username = value["username"].asString();
    const std::optional<QString> email = value["email"].asString();
    if (!id || !username || !email)
        return std::nullopt;
    return SiteUser{*id, *username, *email};
}

JSONValue SiteUser::toJSON() const
{
    // A double is exact for whole ids up to 2^53.
    return JSONObject{{"id", double(id)}, {"username", username}, {"email", email}};
}
