#pragma once

#include "core/JSONValue.h"

#include <QUuid>

/// What ties a document to its record in the sync store of one account.
struct SyncDocumentIdentity
{
    QUuid id;
    QString accountKey;

    /// Nothing unless the value is an object with a UUID under "id" and a text under "accountKey".
    [[nodiscard]] static std::optional<SyncDocumentIdentity> fromJSON(const JSONValue &value);
    [[nodiscard]] JSONValue toJSON() const;

    bool operator==(const SyncDocumentIdentity &) const = default;
};
