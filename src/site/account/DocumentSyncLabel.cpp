#include "site/account/DocumentSyncLabel.h"

#include "site/sync/SiteSyncWorkspace.h"

DocumentSyncLabel DocumentSyncLabel::of(const std::optional<SyncDocumentIdentity> &identity,
                                        const SiteSyncWorkspace &workspace)
{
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
            return "internaldrive";
        case SiteSyncStatus::Pending:
            return "arrow.triangle.2.circlepath";
        case SiteSyncStatus::Synchronized:
            return "checkmark.icloud";
        case SiteSyncStatus::Conflict:
            return "exclamationmark.arrow.triangle.2.circlepath";
        case SiteSyncStatus::DeletedOnSite:
            return "icloud.slash";
        }
        return "icloud";
    };
    return {label(status), symbol()};
}
