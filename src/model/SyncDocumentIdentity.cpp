/*
 * Writes and reads the identity under the same two keys, which must change together or stored
 * identities become unreadable.
 */
#include "model/SyncDocumentIdentity.h"

#include "core/Uuid.h"

std::optional<SyncDocumentIdentity> SyncDocumentIdentity::fromJSON(const JSONValue &value)
{
    const std::optional<QUuid> id = Uuid::parse(value["id"].toString());
    // An empty `accountKey` still passes, since only its type is checked.
    if (!id || !value["accountKey"].isString())
        return std::nullopt;
    return SyncDocumentIdentity{*id, value["accountKey"].toString()};
}

JSONValue SyncDocumentIdentity::toJSON() const
{
    return JSONObject{{"id", Uuid::text(id)}, {"accountKey", accountKey}};
}
