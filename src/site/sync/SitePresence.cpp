/*
 * Reads the site's answer about who is present, all or nothing. fromJSON() checks the answer's own
 * members, then has participantOf() check each entry in turn.
 */
#include "site/sync/SitePresence.h"

namespace {

std::optional<SiteParticipant> participantOf(const JSONValue &value)
{
    const std::optional<qint64> userID = value["userId"].asInteger();
    const std::optional<QString> username = value["username"].asString();
    const std::optional<QString> client = value["client"].asString();
    const JSONValue focus = value["focus"];
    // A null focus is accepted and stays empty: the window is present but in no field. A number
    // there refuses the entry.
    if (!userID || *userID < 1 || !username || !client || !(focus.isNull() || focus.isString()))
        return std::nullopt;
    return SiteParticipant{*userID, *username, *client, focus.asString()};
}

}

std::optional<SitePresence> SitePresence::fromJSON(const JSONValue &value)
{
    const std::optional<qint64> revision = value["revision"].asInteger();
    const JSONValue shared = value["shared"];
    const JSONValue participants = value["participants"];
    if (!revision || *revision < 1 || !shared.isBool() || !participants.isArray())
        return std::nullopt;

    SitePresence presence{*revision, shared.isTrue(), {}};
    for (const JSONValue &entry : participants.toArray()) {
        const std::optional<SiteParticipant> participant = participantOf(entry);
        // One unreadable entry rejects the whole answer, so a shortened list is never taken for
        // the full one.
        if (!participant)
            return std::nullopt;
        presence.participants.append(*participant);
    }
    return presence;
}
