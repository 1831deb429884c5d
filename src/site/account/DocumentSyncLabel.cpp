/*
 * Gives a document's sync state a text and a symbol; the lookup by identity ends in the overload
 * that maps a status.
 */
#include "site/account/DocumentSyncLabel.h"

#include "site/sync/SiteSyncWorkspace.h"

DocumentSyncLabel DocumentSyncLabel::of(const std::optional<SyncDocumentIdentity> &identity,
                                        const SiteSyncWorkspace &workspace)
{
    // Another account's identity counts as no record, so its id is not looked up here.
    const std::optional<SiteSyncRecord> record =
        identity && identity->accountKey == workspace.account().key ? workspace.record(identity->id) : std::nullopt;
    if (!record)
        return {"Synchroniser", "icloud"};
    return of(record->status());
}

DocumentSyncLabel DocumentSyncLabel::of(SiteSyncStatus status)
{
    const auto symbol = [status] {
        switch (status) {
        case SiteSyncStatus::OnThisMac:
            return "thisComputer";
        case SiteSyncStatus::Pending:
            return "synchronize";
        case SiteSyncStatus::Synchronized:
            return "synchronized";
        case SiteSyncStatus::Conflict:
            return "conflict";
        case SiteSyncStatus::DeletedOnSite:
            return "deletedOnSite";
        }
        // For a value outside the cases above; without a default case, compilers can warn of a
        // status left out.
        return "icloud";
    };
    return {label(status), symbol()};
}
