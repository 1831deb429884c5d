#pragma once

#include <QString>

/// Where a synced scenario stands with the account site, as the library and the toolbar show it.
enum class SiteSyncStatus {
    OnThisMac,
    Pending,
    Synchronized,
    Conflict,
    DeletedOnSite,
};

/// The French text of a status. It may name the Mac: shown through `Platform::wording`.
[[nodiscard]] QString label(SiteSyncStatus status);
