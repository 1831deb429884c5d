/*
 * Translates the vault to and from the JSON text that is stored, and looks up or changes
 * registrations by client identifier. Decoding and encoding mirror each other through
 * `credentialFrom` and `jsonOf`, so a key or a unit changed in one must change in the other. The
 * lookups give copies; changes go through `store` and `clearTokens`, and reach the stored text
 * when the vault is encoded again.
 */
#include "ai/accounts/ChatGPTVault.h"

#include "core/JSON.h"
#include "core/JSONFields.h"

namespace {

/// Dates are stored as seconds since the first of January 2001.
constexpr double referenceSeconds = 978'307'200;

/// Thousands of years either way, and within what a date can hold.
constexpr double farthestSeconds = 1e12;

// A stored 0 gives 978,307,200 s after the Unix epoch, midnight UTC on the first of January 2001.
QDateTime dateFrom(double seconds)
{
    // At the bound the result is about 1e15 ms, which still fits the 64-bit argument below.
    const double bounded = std::clamp(seconds, -farthestSeconds, farthestSeconds);
    return QDateTime::fromMSecsSinceEpoch(qRound64((bounded + referenceSeconds) * 1000), Qt::UTC);
}

// An absent text leaves its key out, so that none and an empty text stay distinct in the JSON.
void setIfAny(JSONObject &object, const QString &key, const std::optional<QString> &text)
{
    if (text)
        object.set(key, *text);
}

ChatGPTCredential credentialFrom(const JSONValue &value)
{
    const JSONFields fields(value);
    return {fields.text("clientID"),
            fields.text("subject"),
            fields.optionalText("email"),
            fields.optionalText("accessToken"),
            fields.optionalText("refreshToken"),
            fields.optionalText("idToken"),
            fields.texts("scopes"),
            dateFrom(fields.number("expiresAt"))};
}

// The inverse of `credentialFrom`. Milliseconds survive as a fraction: an expiry 1.5 s after the
// reference is written as 1.5.
JSONObject jsonOf(const ChatGPTCredential &credential)
{
    JSONObject object{{"clientID", credential.clientID},
                      {"subject", credential.subject},
                      {"scopes", JSONArray(credential.scopes.begin(), credential.scopes.end())},
                      {"expiresAt", double(credential.expiresAt.toMSecsSinceEpoch()) / 1000 - referenceSeconds}};
    setIfAny(object, "email", credential.email);
    setIfAny(object, "accessToken", credential.accessToken);
    setIfAny(object, "refreshToken", credential.refreshToken);
    setIfAny(object, "idToken", credential.idToken);
    return object;
}

}

ChatGPTVault ChatGPTVault::decode(const QString &text)
{
    if (text.isEmpty())
        return {};
    const JSONFields fields(JSON::parse(text.toUtf8()));
    ChatGPTVault vault{{}, fields.optionalText("selectedClientID"), fields.optionalText("pendingClientID")};
    // Entries keep the order of the text, and duplicates are not merged here.
    for (const JSONValue &registration : fields.array("registrations"))
        vault.registrations.append(credentialFrom(registration));
    return vault;
}

QString ChatGPTVault::encode() const
{
    JSONArray list;
    for (const ChatGPTCredential &credential : registrations)
        list.append(jsonOf(credential));
    JSONObject object{{"registrations", list}};
    setIfAny(object, "selectedClientID", selectedClientID);
    setIfAny(object, "pendingClientID", pendingClientID);
    return QString::fromUtf8(JSON::compact(object));
}

// Gives a copy, so changing the result leaves the vault as it was. If a decoded text held the
// identifier twice, the first entry wins.
std::optional<ChatGPTCredential> ChatGPTVault::registration(const QString &clientID) const
{
    const auto found = std::ranges::find(registrations, clientID, &ChatGPTCredential::clientID);
    return found == registrations.end() ? std::nullopt : std::optional(*found);
}

// A selected identifier without a registration gives none, just as no selection does.
std::optional<ChatGPTCredential> ChatGPTVault::selected() const
{
    return selectedClientID ? registration(*selectedClientID) : std::nullopt;
}

void ChatGPTVault::store(const ChatGPTCredential &credential)
{
    // Removes every match, so even duplicates from a decoded text end up as one entry.
    registrations.removeIf([&](const ChatGPTCredential &other) { return other.clientID == credential.clientID; });
    registrations.append(credential);
}

// The registration itself stays in the list. An unknown identifier changes nothing.
void ChatGPTVault::clearTokens(const QString &clientID)
{
    for (ChatGPTCredential &credential : registrations) {
        if (credential.clientID == clientID)
            credential = credential.withoutTokens();
    }
}
