#pragma once

#include "core/JSONValue.h"

/// Someone with an account on the site.
struct SiteUser
{
    qint64 id = 0;
    QString username;
    QString email;

    /// Nothing unless the value is an object with a whole "id" and the texts "username" and "email".
    [[nodiscard]] static std::optional<SiteUser> fromJSON(const JSONValue &value);
    [[nodiscard]] JSONValue toJSON() const;

    bool operator==(const SiteUser &) const = default;
};
