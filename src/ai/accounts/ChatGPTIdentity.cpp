/*
 * Checks an ID token in a fixed order: size and shape, then the signature with the key that its
 * header names, then the claims. The claims are parsed only once the signature holds. A failed
 * check throws, so a returned identity has passed them all.
 */
#include "ai/accounts/ChatGPTIdentity.h"

#include "ai/accounts/RSAPublicKey.h"
#include "core/JSON.h"
#include "model/ScenarioError.h"
#include "platform/Base64URL.h"

namespace {

constexpr qsizetype maximumTokenBytes = 127'999;
// 256 bytes make a 2048-bit RSA key, the shortest accepted.
constexpr qsizetype minimumModulusBytes = 256;

/// How far ahead of ours the service's clock may be, in seconds.
constexpr double issuedAtLeeway = 60;
constexpr double notBeforeLeeway = 30;

void require(bool condition)
{
    if (!condition)
        throw ScenarioError::invalid("L’identité ChatGPT n’a pas pu être vérifiée. Recommencez la connexion.");
}

QByteArray decoded(const QByteArray &text)
{
    const std::optional<QByteArray> bytes = Base64URL::decode(text);
    if (!bytes)
        throw ScenarioError::invalid("La connexion a renvoyé un jeton invalide.");
    return *bytes;
}

bool isAbsentOr(const JSONObject &object, const QString &key, const QString &value)
{
    // A missing field passes; one that is present must match.
    return !object.contains(key) || object[key] == value;
}

RSAPublicKey signingKey(const JSONValue &header, const QByteArray &jwks)
{
    require(header["alg"] == "RS256" && header["kid"].isString());
    const JSONArray keys = JSON::parse(jwks)["keys"].toArray();
    // One malformed entry rejects the whole set.
    require(std::ranges::all_of(keys, &JSONValue::isObject));
    const auto found = std::ranges::find_if(keys, [&](const JSONValue &key) { return key["kid"] == header["kid"]; });
    require(found != keys.end());

    const JSONObject key = found->toObject();
    require(key["kty"] == "RSA" && isAbsentOr(key, "use", "sig") && isAbsentOr(key, "alg", "RS256"));
    require(key["n"].isString() && key["e"].isString());
    const QByteArray modulus = decoded(key["n"].toString().toUtf8());
    require(modulus.size() >= minimumModulusBytes);
    return {modulus, decoded(key["e"].toString().toUtf8())};
}

bool isMeantFor(const JSONValue &claims, const QString &clientID)
{
    // `aud` may be one string or an array. With several audiences, `azp` must also name this
    // client.
    const JSONArray audience = claims["aud"].isArray() ? claims["aud"].toArray() : JSONArray{claims["aud"]};
    return std::ranges::all_of(audience, &JSONValue::isString) && audience.contains(JSONValue(clientID))
           && (audience.size() == 1 || claims["azp"] == clientID);
}

bool isCurrent(const JSONValue &claims, const QDateTime &time)
{
    // With a clock at 1000, `exp` must be above 1000, `iat` at most 1060 and `nbf` at most 1030.
    // Expiry gets no leeway.
    const double now = double(time.toMSecsSinceEpoch()) / 1000;
    return claims["exp"].isNumber() && claims["exp"].toNumber() > now
           && claims["iat"].toNumber() <= now + issuedAtLeeway && claims["nbf"].toNumber() <= now + notBeforeLeeway;
}

}

ChatGPTIdentity ChatGPTIdentity::verify(const QString &token, const QByteArray &jwks, const Expected &expected)
{
    const QByteArray bytes = token.toUtf8();
    require(bytes.size() <= maximumTokenBytes);
    const QByteArrayList pieces = bytes.split('.');
    require(pieces.size() == 3);

    const RSAPublicKey key = signingKey(JSON::parse(decoded(pieces[0])), jwks);
    // The signature covers the first two pieces as they were sent, still encoded, with the dot
    // between them.
    require(key.hasSigned(pieces[0] + '.' + pieces[1], decoded(pieces[2])));

    const JSONValue claims = JSON::parse(decoded(pieces[1]));
    require(claims["iss"] == expected.issuer && !claims["sub"].toString().isEmpty());
    require(isCurrent(claims, expected.now) && isMeantFor(claims, expected.clientID));
    // Compared only when the caller expects a nonce, as after a browser sign-in.
    require(!expected.nonce || claims["nonce"] == *expected.nonce);
    return {claims["sub"].toString(), claims["email"].asString(), claims["name"].asString()};
}
