/*
 * Turns a status into its French text; the switch names each status and has no default, and any
 * other value yields an empty string.
 */
#include "site/sync/SiteSyncStatus.h"

QString label(SiteSyncStatus status)
{
    switch (status) {
    case SiteSyncStatus::OnThisMac:
        return "Sur ce Mac";
    case SiteSyncStatus::Pending:
        return "Modifications en attente";
    case SiteSyncStatus::Synchronized:
        return "Synchronisé";
    case SiteSyncStatus::Conflict:
        return "Conflit à examiner";
    case SiteSyncStatus::DeletedOnSite:
        return "Supprimé sur le site";
    }
    return {};
}
