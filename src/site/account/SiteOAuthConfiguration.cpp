/*
 * Builds the configuration of this build's site once, on first use, and derives endpoint addresses
 * from its issuer.
 */
#include "site/account/SiteOAuthConfiguration.h"

#include "platform/HTTP.h"
#include "site/sync/SiteBuildSettings.h"

const SiteOAuthConfiguration &SiteOAuthConfiguration::production()
{
    static const SiteOAuthConfiguration configuration{
        QUrl(QString::fromUtf8(SiteBuildSettings::address), QUrl::StrictMode),
        QString::fromUtf8(SiteBuildSettings::accessTokenPrefix),
        QString::fromUtf8(SiteBuildSettings::refreshTokenPrefix),
    };
    return configuration;
}

const QSet<QString> &SiteOAuthConfiguration::scopes()
{
    static const QSet<QString> granted{"designs:read", "designs:write"};
    return granted;
}

bool SiteOAuthConfiguration::isConfigured() const
{
    // Even a lone slash counts as a path and is refused: `endpoint` adds its own, and the address
    // would have two in a row.
    return issuer.scheme() == "https" && isBareAddress(issuer) && issuer.path().isEmpty();
}

QUrl SiteOAuthConfiguration::endpoint(const QString &name) const
{
    return QUrl(issuer.toString() + '/' + name, QUrl::StrictMode);
}
