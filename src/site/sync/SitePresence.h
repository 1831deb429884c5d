#pragma once

#include "core/JSONValue.h"

/// Another window open on the same design, as the site last heard of it.
struct SiteParticipant
{
    qint64 userID = 0;
    QString username;
    /// The window's own identifier.
    QString client;
    /// The key of the field being edited there.
    std::optional<QString> focus;

    bool operator==(const SiteParticipant &) const = default;
};

/// The site's answer to a window that tells it where it is.
struct SitePresence
{
    /// The design's current revision.
    qint64 revision = 0;
    /// Whether anyone but its owner has access to the design.
    bool shared = false;
    /// Every other window present, in the site's order.
    QList<SiteParticipant> participants;

    /// Nothing unless every member is there and of the right kind.
    [[nodiscard]] static std::optional<SitePresence> fromJSON(const JSONValue &value);

    bool operator==(const SitePresence &) const = default;
};
