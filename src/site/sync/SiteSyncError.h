#pragma once

#include "core/UserError.h"

/// The failures of sync and sharing with the account site. Each case carries its own text, except a refusal whose
/// text the site wrote.
class SiteSyncError : public UserError
{
public:
    enum Case {
        Rejected,
        Unavailable,
        Unauthorized,
        Forbidden,
        Conflict,
        Missing,
        InvalidResponse,
        WrongAccount,
        Busy,
        LocalChanged,
        ChangedBeforeDeletion,
        DeletionUnavailable,
        CollaborationUnavailable,
    };

    /// Any case but `Rejected`, which needs the site's message.
    explicit SiteSyncError(Case value);

    [[nodiscard]] static SiteSyncError rejected(const QString &message);

    [[nodiscard]] Case which() const { return m_case; }

    /// Two refusals are equal only with the same message.
    bool operator==(const SiteSyncError &other) const { return m_case == other.m_case && message() == other.message(); }

private:
    SiteSyncError(Case value, const QString &message);

    Case m_case;
};
