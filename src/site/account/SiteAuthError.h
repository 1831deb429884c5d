#pragma once

#include "core/UserError.h"

/// Why signing in to the account site, or keeping its session, failed. The message is shown as it stands.
class SiteAuthError : public UserError
{
public:
    enum Case {
        InvalidCallback, ///< The browser came back with something that does not answer this sign-in.
        Denied,          ///< The teacher refused in the browser.
        InvalidResponse, ///< An answer of the wrong kind or content; or a stored session that cannot be used.
        Reconnect,       ///< The site ended the session, or no usable token is left.
        Unavailable,     ///< A server failure, or no browser.
        Keychain,        ///< The keyring refused to read or write the session.
        Busy,            ///< A sign-in or a sign-out is already running.
        IdentityChanged, ///< After a refresh, the site names another user.
        NoSite,          ///< This build knows no account site.
    };

    explicit SiteAuthError(Case kind);

    [[nodiscard]] Case kind() const { return m_kind; }

    [[nodiscard]] static QString text(Case kind);

    bool operator==(const SiteAuthError &other) const { return m_kind == other.m_kind; }

private:
    Case m_kind;
};
