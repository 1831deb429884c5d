#pragma once

#include "core/JSONValue.h"
#include "site/sync/SiteShareRole.h"

/// Someone who has access to a design, its owner included.
struct SiteCollaborator
{
    qint64 userID = 0;
    QString username;
    SiteShareRole role;

    /// Nothing unless the value is an object with a positive "userId", a text "username" and a known "role".
    [[nodiscard]] static std::optional<SiteCollaborator> fromJSON(const JSONValue &value);

    bool operator==(const SiteCollaborator &) const = default;
};
