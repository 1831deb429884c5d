#pragma once

#include "model/Scenario.h"
#include "site/sync/SiteDesign.h"
#include "site/sync/SiteSyncStatus.h"

#include <QDateTime>
#include <QUuid>

/// One synced scenario of an account: what this computer holds, what it last had in common with the site,
/// and a site version that could not be merged.
struct SiteSyncRecord
{
    QUuid id;
    std::optional<qint64> remoteID; ///< The site's design, once the scenario has been uploaded.
    std::optional<qint64> revision; ///< The site revision last merged into `local`.
    Scenario local;
    std::optional<Scenario> base; ///< The last version common with the site.
    std::optional<SiteDesign> remoteConflict;
    bool remoteMissing = false; ///< The design was deleted on the site.
    std::optional<QDateTime> lastSyncedAt;
    std::optional<bool> readOnly; ///< True for a viewer's copy.

    /// The `digest` of what was last written to the scenario's file or staged from it, so that a file edited
    /// while its account was away can be told from one that is merely older than the record.
    std::optional<QString> fileDigest;

    [[nodiscard]] SiteSyncStatus status() const;

    /// True when `local` holds edits that the site has not received.
    [[nodiscard]] bool hasUnsentChanges() const;

    /// A digest of the scenario's content, whatever file or formatting holds it.
    [[nodiscard]] static QString digest(const Scenario &scenario);

    /// The form kept in the local store. `fromJSON` throws a `UserError` for anything else.
    [[nodiscard]] JSONValue toJSON() const;
    [[nodiscard]] static SiteSyncRecord fromJSON(const JSONValue &value);

    bool operator==(const SiteSyncRecord &) const = default;
};
