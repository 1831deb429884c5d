/*
 * Turns an answer of the token endpoint into tokens with end dates, and those into stored JSON and
 * back. An answer passes through `SiteOAuthTokenResponse::decode`, then `tokens`, which checks the
 * lifetimes and has `validFormat` judge the result. `SiteOAuthTokens::decode` does not call
 * `validFormat`, so restored tokens have yet to be checked against a configuration.
 */
#include "site/account/SiteOAuthTokens.h"

#include "core/JSON.h"
#include "core/JSONFields.h"
#include "site/account/SiteAuthError.h"

#include <cmath>

namespace {

// Both limits are in seconds: 900 for access, 2,592,000 for refresh. A longer lifetime is refused,
// not shortened.
constexpr double longestAccess = 15 * 60;
constexpr double longestRefresh = 30 * 24 * 60 * 60;

/// The origin of the stored dates.
const QDateTime &referenceDate()
{
    static const QDateTime origin(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return origin;
}

double secondsSinceReference(const QDateTime &date)
{
    // Milliseconds survive as a fraction: 1500 ms is stored as 1.5, and `fromReference` rounds it
    // back to 1500.
    return double(referenceDate().msecsTo(date)) / 1000;
}

QDateTime fromReference(double seconds)
{
    // A number that is not finite has no usable rounding; it becomes an invalid date, which
    // `validFormat` refuses.
    if (!std::isfinite(seconds))
        return {};
    return referenceDate().addMSecs(std::llround(seconds * 1000));
}

QDateTime later(const QDateTime &now, double seconds)
{
    return now.addMSecs(std::llround(seconds * 1000));
}

bool hasShape(const QString &token, const QString &prefix)
{
    // The prefix is escaped so that its characters stand for themselves, and the anchors allow
    // nothing before or after the token.
    const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(prefix) + "[A-Za-z0-9_-]{43}"));
    return shape.match(token).hasMatch();
}

bool isLifetime(double seconds, double longest)
{
    return std::isfinite(seconds) && seconds > 0 && seconds <= longest;
}

}

bool SiteOAuthTokens::validFormat(const SiteOAuthConfiguration &configuration) const
{
    return hasShape(access, configuration.accessTokenPrefix) && hasShape(refresh, configuration.refreshTokenPrefix)
           && scopes == SiteOAuthConfiguration::scopes() && accessExpiresAt.isValid() && refreshExpiresAt.isValid();
}

JSONValue SiteOAuthTokens::encode() const
{
    JSONArray granted;
    for (const QString &scope : scopes)
        granted.append(scope);
    return JSONObject{{"access", access},
                      {"refresh", refresh},
                      {"accessExpiresAt", secondsSinceReference(accessExpiresAt)},
                      {"refreshExpiresAt", secondsSinceReference(refreshExpiresAt)},
                      {"scopes", granted}};
}

SiteOAuthTokens SiteOAuthTokens::decode(const JSONValue &stored)
{
    const JSONFields fields(stored);
    const QStringList granted = fields.texts("scopes");
    return {fields.text("access"), fields.text("refresh"), fromReference(fields.number("accessExpiresAt")),
            fromReference(fields.number("refreshExpiresAt")), QSet<QString>(granted.begin(), granted.end())};
}

SiteOAuthTokenResponse SiteOAuthTokenResponse::decode(QByteArrayView body)
{
    try {
        const JSONFields fields(JSON::parse(body));
        return {fields.text("access_token"), fields.text("refresh_token"),        fields.text("token_type"),
                fields.number("expires_in"), fields.number("refresh_expires_in"), fields.text("scope")};
    } catch (const UserError &) {
        throw SiteAuthError(SiteAuthError::InvalidResponse);
    }
}

SiteOAuthTokens SiteOAuthTokenResponse::tokens(const QDateTime &now, const SiteOAuthConfiguration &configuration) const
{
    if (tokenType.toLower() != "bearer" || !isLifetime(expiresIn, longestAccess)
        || !isLifetime(refreshExpiresIn, longestRefresh))
        throw SiteAuthError(SiteAuthError::InvalidResponse);
    // The scopes end up in a set, so their order and repeats in the answer do not matter.
    const QStringList granted = scope.split(' ', Qt::SkipEmptyParts);
    // The access token never outlasts the refresh token: with lifetimes of 900 and 600, both end
    // 600 seconds after `now`.
    SiteOAuthTokens result{accessToken, refreshToken, later(now, std::min(expiresIn, refreshExpiresIn)),
                           later(now, refreshExpiresIn), QSet<QString>(granted.begin(), granted.end())};
    if (!result.validFormat(configuration))
        throw SiteAuthError(SiteAuthError::InvalidResponse);
    return result;
}
