/*
 * Writes a signed-in session as JSON and reads it back, leaving the judgement of its values to a
 * separate check. decode refuses a stored value without a readable user, while isAcceptable
 * compares the issuer and the tokens with the current configuration, so a restored session needs
 * both.
 */
#include "site/account/StoredSiteSession.h"

#include "core/JSON.h"
#include "core/JSONFields.h"
#include "core/UserError.h"
#include "site/sync/SiteSyncAPI.h"

QByteArray StoredSiteSession::encode() const
{
    JSONObject stored{{"issuer", issuer.toString(QUrl::FullyEncoded)}, {"user", user.toJSON()}};
    if (tokens)
        stored.set("tokens", tokens->encode());
    return JSON::compact(stored);
}

StoredSiteSession StoredSiteSession::decode(QByteArrayView stored)
{
    const JSONValue value = JSON::parse(stored);
    const JSONFields fields(value);
    const std::optional<SiteUser> user = SiteUser::fromJSON(value["user"]);
    if (!user)
        throw UserError("La session enregistrée ne nomme aucun utilisateur.");
    const JSONValue tokens = value["tokens"];
    return {QUrl(fields.text("issuer"), QUrl::StrictMode), *user,
            tokens.isNull() ? std::nullopt : std::optional(SiteOAuthTokens::decode(tokens))};
}

bool StoredSiteSession::isAcceptable(const SiteOAuthConfiguration &configuration) const
{
    // Absent tokens pass, since a session without them is a valid one; a user id of 0 does not.
    return issuer == configuration.issuer && user.id >= 1 && (!tokens || tokens->validFormat(configuration));
}

QString StoredSiteSession::accountKey() const
{
    return SiteSyncAPI::accountKey(issuer, user.id);
}
