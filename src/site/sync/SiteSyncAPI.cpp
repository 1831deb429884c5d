/*
 * Turns each operation on the account site into one HTTP exchange and its JSON answer into a typed
 * value. A public method describes its request as a `Call`, hands it to `exchange` and parses what
 * it needs from the object that comes back. `exchange` checks the address, obtains the token,
 * sends, then sorts the outcome: a 401 goes to `unauthorized`, other refusals to `refusal`, and a
 * success must be JSON whose "success" is true. Since a `Call` says what an absent address and a
 * stale revision mean, the same status can give different errors for different operations.
 */
#include "site/sync/SiteSyncAPI.h"

#include "core/JSON.h"
#include "core/Uuid.h"
#include "platform/BoundedResponse.h"
#include "site/sync/SiteBuildSettings.h"
#include "site/sync/SiteSyncError.h"

#include <QCryptographicHash>
#include <QUrlQuery>

using namespace std::chrono_literals;

namespace {

/// A design's content is at most `Scenario::maximumBytes` as compact JSON; the answer that carries it has a little
/// more around it.
constexpr qint64 answerLimit = Scenario::maximumBytes + 100'000;

/// One request of the API, and what its refusals mean.
struct Call
{
    // `requestFor` looks only for "POST"; with another value `body` is not sent.
    QByteArray method;
    // Relative to the base and without a leading slash, which `requestFor` adds.
    QString path;
    QList<std::pair<QString, qint64>> query = {};
    JSONObject body = {};
    /// What an address that the site does not serve means.
    SiteSyncError::Case absent = SiteSyncError::InvalidResponse;
    /// What a revision that is no longer current means.
    SiteSyncError::Case stale = SiteSyncError::Conflict;
};

// Leaves `absent` and `stale` at their defaults; a caller that needs another meaning sets it on
// the result, as `collaborators` does.
Call get(QString path, QList<std::pair<QString, qint64>> query = {})
{
    return {"GET", std::move(path), std::move(query)};
}

Call post(QString path, JSONObject body, SiteSyncError::Case absent = SiteSyncError::InvalidResponse)
{
    return {"POST", std::move(path), {}, std::move(body), absent};
}

// Builds everything but the authorization, which `exchange` adds once it has the token.
HTTPRequest requestFor(const Call &call, const QUrl &baseURL)
{
    // `QUrl::resolved` would drop the last segment of the base.
    QUrl address(baseURL.toString(QUrl::FullyEncoded) + '/' + call.path);
    // For the design 42, `design` gets an address that ends in "design.php?id=42".
    if (!call.query.isEmpty()) {
        QUrlQuery query;
        for (const auto &[name, value] : call.query)
            query.addQueryItem(name, QString::number(value));
        address.setQuery(query);
    }
    HTTPRequest request = call.method == "POST" ? HTTPRequest::postJSON(address, call.body) : HTTPRequest(address);
    request.headers["accept"] = "application/json";
    request.idleTimeout = 30s;
    request.totalTimeout = 60s;
    return request;
}

// The token becomes part of a header line, where a line break would end the header and make the
// rest read as another one.
bool isUsable(const QString &token)
{
    return !token.isEmpty() && !token.contains('\n') && !token.contains('\r');
}

// The first test that matches wins, so their order matters. A 401 never arrives here, because
// `exchange` handles it first. `answer` is null when the body was not JSON.
SiteSyncError refusal(int status, const JSONValue &answer, const Call &call)
{
    using enum SiteSyncError::Case;
    const QString message = answer["message"].toString().trimmed();
    if (status == 403)
        return SiteSyncError(Forbidden);
    // Must come before the plain 404: "not_found" speaks of the design, a 404 without it of the
    // address. For `deleteDesign`, the first gives `Missing` and the second `DeletionUnavailable`.
    if (status == 404 && answer["error"].toString() == "not_found")
        return SiteSyncError(Missing);
    // A 501 has to be caught here, or the test for 500 and above would report it as `Unavailable`.
    if (status == 404 || status == 405 || status == 501)
        return SiteSyncError(call.absent);
    if (status == 409)
        return SiteSyncError(call.stale);
    // Without a message there is nothing to show the user, so such a 400 or 422 falls through to
    // `InvalidResponse`.
    if ((status == 400 || status == 422) && !message.isEmpty())
        return SiteSyncError::rejected(message);
    if (status == 429 || status >= 500)
        return SiteSyncError(Unavailable);
    return SiteSyncError(InvalidResponse);
}

/// The answer's object, whose "success" is true.
QCoro::Task<JSONObject> exchange(SiteSyncAPI api, Call call, std::stop_token stop)
{
    // Tested before the credential is asked for, so that a token is neither fetched for nor sent
    // to an address that is not "https".
    if (api.baseURL.scheme() != "https" || !isBareAddress(api.baseURL))
        throw SiteSyncError(SiteSyncError::InvalidResponse);
    if (!api.credential)
        throw SiteSyncError(SiteSyncError::Unauthorized);
    // The coroutine may be suspended here. `api` is its own copy, so a change to the caller's
    // object meanwhile does not alter the address or the callbacks of this exchange.
    const QString token = co_await api.credential();
    if (!isUsable(token))
        throw SiteSyncError(SiteSyncError::Unauthorized);

    HTTPRequest request = requestFor(call, api.baseURL);
    request.setBearer(token);
    HTTPResponse response;
    try {
        response = co_await BoundedResponse::data(request, api.session, answerLimit, stop);
    } catch (const TransportError &error) {
        // Only a malformed answer is turned into a sync error; the other transport errors go on to
        // the caller unchanged.
        if (error.kind() == TransportError::Kind::Malformed)
            throw SiteSyncError(SiteSyncError::InvalidResponse);
        throw;
    }

    // The callback gets the very token that was sent, so it can tell whether a newer one has
    // replaced it since. It is awaited before the failure is thrown; if it throws itself, its
    // exception reaches the caller instead.
    if (response.status == 401) {
        if (api.unauthorized)
            co_await api.unauthorized(token);
        throw SiteSyncError(SiteSyncError::Unauthorized);
    }
    // Another media type is read as null. An HTML page with status 200 therefore fails the test of
    // "success" below, and one with status 503 is judged by its status.
    const JSONValue answer = response.mediaType() == "application/json" ? JSON::parseOrNull(response.body) : nullptr;
    if (!response.isSuccess())
        throw refusal(response.status, answer, call);
    if (!answer["success"].isTrue())
        throw SiteSyncError(SiteSyncError::InvalidResponse);
    co_return answer.toObject();
}

// Unwraps what a `fromJSON` gave; an empty result means that the site's answer did not have the
// expected form.
template <typename T>
T valid(const std::optional<T> &value)
{
    if (!value)
        throw SiteSyncError(SiteSyncError::InvalidResponse);
    return *value;
}

// All or nothing: one bad entry fails the whole list, so that a caller never takes a partial list
// for the complete one. An empty array is a valid empty list, but an absent member is an error.
template <typename T>
QList<T> listOf(const JSONValue &value)
{
    if (!value.isArray())
        throw SiteSyncError(SiteSyncError::InvalidResponse);
    QList<T> list;
    for (const JSONValue &entry : value.toArray())
        list.append(valid(T::fromJSON(entry)));
    return list;
}

/// What the site is sent of a scenario. One that is too large is refused here, unsent.
JSONObject uploaded(const Scenario &document)
{
    // Measures the document alone, in bytes; the id, the title and the revision sent with it do
    // not count.
    Scenario::checkSize(JSON::compact(document.fields).size());
    return document.fields;
}

}

SessionConfiguration SiteSyncAPI::buildSession()
{
    SessionConfiguration session;
    // `FixedString` takes the path literally, without wildcards. If the file cannot be read, the
    // list of added certificates is empty.
    if (const QString file = QString::fromUtf8(SiteBuildSettings::trustedCertificateFile); !file.isEmpty())
        session.trustedCertificates =
            QSslCertificate::fromPath(file, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    return session;
}

// The result is 64 characters from 0-9 and a-f, which `SiteSyncDisk::accountFolder` accepts as a
// folder name.
QString SiteSyncAPI::accountKey(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// User 7 is hashed as the issuer's address followed by "#user:7", so the same id at another issuer
// has another key. The address must be spelt the same each time: a final slash more or less
// changes the key.
QString SiteSyncAPI::accountKey(const QUrl &issuer, qint64 userID)
{
    return accountKey(issuer.toString(QUrl::FullyEncoded) + "#user:" + QString::number(userID));
}

QCoro::Task<SiteUser> SiteSyncAPI::user(std::stop_token stop) const
{
    const JSONObject answer = co_await exchange(*this, get("me.php"), stop);
    const SiteUser user = valid(SiteUser::fromJSON(answer["user"]));
    if (user.id < 1)
        throw SiteSyncError(SiteSyncError::InvalidResponse);
    co_return user;
}

QCoro::Task<QList<SiteDesignSummary>> SiteSyncAPI::designs(std::stop_token stop) const
{
    const JSONObject answer = co_await exchange(*this, get("designs.php"), stop);
    co_return listOf<SiteDesignSummary>(answer["designs"]);
}

QCoro::Task<SiteDesign> SiteSyncAPI::design(qint64 id, std::stop_token stop) const
{
    const Call call = get("design.php", {{QString("id"), id}});
    const JSONObject answer = co_await exchange(*this, call, stop);
    co_return valid(SiteDesign::fromJSON(answer["design"]));
}

QCoro::Task<SiteDesign> SiteSyncAPI::create(QUuid localID, Scenario document, std::stop_token stop) const
{
    // Built before `exchange` is called, so a document that is too large fails before a token is
    // asked for.
    const JSONObject body{
        {"localId", Uuid::text(localID)}, {"title", document.name()}, {"document", uploaded(document)}};
    const JSONObject answer = co_await exchange(*this, post("design-create.php", body), stop);
    co_return valid(SiteDesign::fromJSON(answer["design"]));
}

QCoro::Task<SiteDesignSummary> SiteSyncAPI::save(qint64 id, qint64 expectedRevision, Scenario document,
                                                 std::stop_token stop) const
{
    // JSON numbers are doubles here, which hold every integer exactly up to 2^53
    // (9007199254740992).
    const JSONObject body{{"id", double(id)},
                          {"expectedRevision", double(expectedRevision)},
                          {"title", document.name()},
                          {"document", uploaded(document)}};
    const JSONObject answer = co_await exchange(*this, post("design-save.php", body), stop);
    co_return valid(SiteDesignSummary::fromJSON(answer["design"]));
}

QCoro::Task<> SiteSyncAPI::deleteDesign(qint64 id, qint64 expectedRevision, std::stop_token stop) const
{
    Call call = post("design-delete.php", {{"id", double(id)}, {"expectedRevision", double(expectedRevision)}},
                     SiteSyncError::DeletionUnavailable);
    // A 409 would otherwise be a `Conflict`, whose text speaks of a scenario being edited and not
    // of a deletion that did not happen.
    call.stale = SiteSyncError::ChangedBeforeDeletion;
    // The answer's content is dropped, but `exchange` has still required its "success" to be true.
    co_await exchange(*this, call, stop);
}

QCoro::Task<QList<SiteCollaborator>> SiteSyncAPI::collaborators(qint64 design, std::stop_token stop) const
{
    Call call = get("collaborators.php", {{QString("design"), design}});
    // Without this, a site that does not serve sharing would be reported as giving an invalid
    // answer.
    call.absent = SiteSyncError::CollaborationUnavailable;
    const JSONObject answer = co_await exchange(*this, call, stop);
    co_return listOf<SiteCollaborator>(answer["collaborators"]);
}

QCoro::Task<SiteCollaborator> SiteSyncAPI::invite(qint64 design, QString nameOrEmail, SiteShareRole role,
                                                  std::stop_token stop) const
{
    const JSONObject body{{"design", double(design)}, {"identifier", nameOrEmail}, {"role", role.rawValue()}};
    const JSONObject answer =
        co_await exchange(*this, post("collaborator-invite.php", body, SiteSyncError::CollaborationUnavailable), stop);
    co_return valid(SiteCollaborator::fromJSON(answer["collaborator"]));
}

QCoro::Task<SiteCollaborator> SiteSyncAPI::changeRole(qint64 design, qint64 userID, SiteShareRole role,
                                                      std::stop_token stop) const
{
    const JSONObject body{{"design", double(design)}, {"userId", double(userID)}, {"role", role.rawValue()}};
    const JSONObject answer =
        co_await exchange(*this, post("collaborator-role.php", body, SiteSyncError::CollaborationUnavailable), stop);
    co_return valid(SiteCollaborator::fromJSON(answer["collaborator"]));
}

QCoro::Task<> SiteSyncAPI::removeCollaborator(qint64 design, qint64 userID, std::stop_token stop) const
{
    if (userID < 1)
        throw SiteSyncError(SiteSyncError::Unauthorized);
    const JSONObject body{{"design", double(design)}, {"userId", double(userID)}};
    co_await exchange(*this, post("collaborator-remove.php", body, SiteSyncError::CollaborationUnavailable), stop);
}

QCoro::Task<SitePresence> SiteSyncAPI::presence(qint64 design, QString client, std::optional<QString> focus,
                                                bool leaving, std::stop_token stop) const
{
    // No focus is sent as an explicit null, which stays distinct from an empty text.
    const JSONObject body{{"design", double(design)},
                          {"client", client},
                          {"focus", focus ? JSONValue(*focus) : JSONValue()},
                          {"leaving", leaving}};
    const JSONObject answer =
        co_await exchange(*this, post("presence.php", body, SiteSyncError::CollaborationUnavailable), stop);
    // The presence is read from the whole answer, not from a member of it as in the other calls.
    co_return valid(SitePresence::fromJSON(answer));
}
