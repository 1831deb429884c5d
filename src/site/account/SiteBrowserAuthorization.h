#pragma once

#include "platform/Browser.h"
#include "platform/Clock.h"
#include "site/account/SiteSignInAttempt.h"

#include <QCoroTask>

#include <stop_token>

/// The browser's part of a sign-in: the teacher signs in on the site, which sends the browser back to a
/// receiver on the loopback address. The receiver's port is closed however this ends.
namespace SiteBrowserAuthorization {

/// Throws a `SiteAuthError`, the receiver's own error, or a `CancellationError`.
[[nodiscard]] QCoro::Task<SiteOAuthGrant> authorize(SiteOAuthConfiguration configuration, Browser::Opener openBrowser,
                                                    Clock clock, std::stop_token stop = {});

}
