/*
 * Reads one collaborator from JSON, where a user id below 1, a missing name or an unknown role
 * gives nothing rather than a half-filled value.
 */
#include "site/sync/SiteCollaborator.h"

std::optional<SiteCollaborator> SiteCollaborator::fromJSON(const JSONValue &value)
{
    const std::optional<qint64> userID = value["userId"].asInteger();
    const std::optional<QString> username = value["username"].asString();
    const std::optional<SiteShareRole> role = SiteShareRole::fromRawValue(value["role"].toString());
    if (!userID || *userID < 1 || !username || !role)
        return std::nullopt;
    return SiteCollaborator{*userID, *username, *role};
}
