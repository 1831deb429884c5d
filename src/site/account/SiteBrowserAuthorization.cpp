/*
 * Runs one sign-in as a coroutine: the receiver starts first, because the attempt needs its
 * address, then the browser opens, and the attempt judges the callback.
 */
#include "site/account/SiteBrowserAuthorization.h"

#include "platform/OAuthLoopback.h"
#include "site/account/SiteAuthError.h"

QCoro::Task<SiteOAuthGrant> SiteBrowserAuthorization::authorize(SiteOAuthConfiguration configuration,
                                                                Browser::Opener openBrowser, Clock clock,
                                                                std::stop_token stop)
{
    // Destroying the receiver when this ends, however it ends, closes its port.
    OAuthLoopback receiver;
    const SiteSignInAttempt attempt(std::move(configuration), receiver.start(), clock());
    checkCancellation(stop);
    if (!openBrowser(attempt.authorizationURL()))
        throw SiteAuthError(SiteAuthError::Unavailable);
    const QUrl callback = co_await receiver.waitForCallback(stop);
    // The clock is read afresh, so time spent in the browser counts against the attempt's
    // lifetime.
    co_return attempt.callback(callback, clock());
}
