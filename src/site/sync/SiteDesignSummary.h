#pragma once

#include "core/JSONValue.h"

/// One design in the site's list of those the teacher owns or that are shared with them.
struct SiteDesignSummary
{
    qint64 id = 0;
    QString title;
    qint64 revision = 0;
    /// As the site wrote it.
    QString updatedAt;
    /// "owner", "editor" or "viewer", as the site gives it; see `SiteShareRole`.
    std::optional<QString> role;
    /// The owner's user name.
    std::optional<QString> owner;
    /// Whether anyone but its owner has access.
    std::optional<bool> shared;

    /// Nothing unless the value is an object with a positive "id" and "revision", the texts "title" and
    /// "updatedAt", and optional members of the right kinds, where null stands for absent.
    [[nodiscard]] static std::optional<SiteDesignSummary> fromJSON(const JSONValue &value);
    [[nodiscard]] JSONObject toJSON() const;

    bool operator==(const SiteDesignSummary &) const = default;
};
