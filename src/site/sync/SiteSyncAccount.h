#pragma once

#include <QString>

/// The account that a sync store belongs to.
struct SiteSyncAccount
{
    /// `SiteSyncAPI::accountKey` of the account.
    QString key;
    /// What the teacher sees of it: the user name.
    QString label;

    bool operator==(const SiteSyncAccount &) const = default;
};
