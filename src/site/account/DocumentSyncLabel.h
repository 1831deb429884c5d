#pragma once

#include "model/SyncDocumentIdentity.h"
#include "site/sync/SiteSyncStatus.h"

#include <QString>

#include <optional>

class SiteSyncWorkspace;

/// What the account button of an editor window says of its document: the status of its record, as a text and
/// the name of a symbol. It takes the button's colours.
struct DocumentSyncLabel
{
    QString text; ///< May name the Mac: shown through `Platform::wording`.
    QString symbol;

    /// The label of the document's record, when it belongs to the workspace's account.
    [[nodiscard]] static DocumentSyncLabel of(const std::optional<SyncDocumentIdentity> &identity,
                                              const SiteSyncWorkspace &workspace);

    /// The label of a record in this status.
    [[nodiscard]] static DocumentSyncLabel of(SiteSyncStatus status);

    bool operator==(const DocumentSyncLabel &) const = default;
};
