/*
 * Plays a web site over a loopback server: OAuth sign-in with PKCE and rotating tokens, a JSON API
 * for shared designs, and a public search. Requests other than searches go through serve(), which
 * can lose or withhold an answer on demand. API calls then pass api() for the token, method and
 * body, and those about one design also pass on(), which finds it and checks the caller's role
 * before the handler runs. Users, codes, tokens, designs and presences live in members that the
 * handlers share, and expiry is measured with one replaceable clock.
 */
#include "support/StandInSite.h"

#include "core/JSON.h"
#include "platform/BoundedResponse.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

using Request = LoopbackServer::Request;

namespace {

constexpr auto clientID = "trevalune-mac";
constexpr qint64 documentLimit = 20'000'000;
constexpr int codeSeconds = 600;
constexpr int presenceSeconds = 30;
constexpr qsizetype focusLimit = 200;
constexpr qsizetype clientLimit = 100;
constexpr qint64 searchLimit = 50;
const QStringList searchCategories{"help", "models", "scenarios", "competencies", "prompts", "references", "other"};

// Signing in must ask for exactly this set; authorize() refuses a part of it as well as anything
// more.
const QSet<QString> &grantedScopes()
{
    static const QSet<QString> scopes{"designs:read", "designs:write"};
    return scopes;
}

/// 43 characters of base64url.
QString randomValue()
{
    // 32 bytes make 44 base64 characters, the last of them padding, which is left out.
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// A SHA-256 digest is also 32 bytes long, so a challenge has the 43 characters that authorize()
// requires.
QString challengeOf(const QString &verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Drops parameters and case: "Application/JSON; charset=utf-8" gives "application/json".
QByteArray mediaTypeOf(const Request &request)
{
    return request.headers.value("content-type").split(';').constFirst().trimmed().toLower();
}

// Another media type gives an empty form, which token() and revoke() answer with invalid_request.
QUrlQuery formOf(const Request &request)
{
    if (mediaTypeOf(request) != "application/x-www-form-urlencoded")
        return {};
    // Plus signs become spaces before percent-decoding, so an encoded plus survives: "a+b%2Bc"
    // reads as "a b+c".
    return QUrlQuery(QString::fromUtf8(request.body).replace('+', ' '));
}

QUrlQuery queryOf(const Request &request)
{
    return QUrlQuery(request.target.section('?', 1));
}

// A missing item and an empty one both read as an empty string; callers that must tell them apart
// ask hasQueryItem() first.
QString field(const QUrlQuery &form, const QString &name)
{
    return form.queryItemValue(name, QUrl::FullyDecoded);
}

QByteArray percent(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

QString iso(const QDateTime &date)
{
    return date.toUTC().toString(Qt::ISODate);
}

// "owner" is not accepted, so ownership can't be handed out through an invitation or a change of
// role.
std::optional<QString> roleName(const JSONValue &value)
{
    const QString role = value.toString();
    if (role == "editor" || role == "viewer")
        return role;
    return std::nullopt;
}

// Measures the compact form, so white space in the request doesn't count towards the limit.
bool fits(const JSONObject &document)
{
    return JSON::compact(document).size() <= documentLimit;
}

StandInSite::Answer jsonAnswer(int status, const JSONObject &body)
{
    return {status, JSON::compact(body), "Content-Type: application/json\r\n"};
}

StandInSite::Answer success(JSONObject body = {})
{
    body.set("success", true);
    return jsonAnswer(200, body);
}

StandInSite::Answer refusal(int status, const QString &code, const QString &message = {})
{
    JSONObject body{{"success", false}, {"error", code}};
    if (!message.isEmpty())
        body.set("message", message);
    return jsonAnswer(status, body);
}

StandInSite::Answer badRequest()
{
    return refusal(400, "invalid_request");
}

StandInSite::Answer forbidden()
{
    return refusal(403, "forbidden");
}

// Sends the current revision along, so the client learns how far behind it is.
StandInSite::Answer staleRevision(const StandInSite::Design &design)
{
    return jsonAnswer(409, {{"success", false}, {"error", "conflict"}, {"revision", double(design.revision)}});
}

StandInSite::Answer notCollaborator()
{
    return refusal(422, "not_collaborator", "Cette personne n’a pas accès à ce scénario.");
}

StandInSite::Answer invalidRole()
{
    return refusal(422, "invalid_role", "Ce rôle n’existe pas.");
}

// Returns an iterator into the design's own list, through which the role can be changed. Compare
// it with collaborators.end() before use, and don't keep it across an append or an erase.
auto entryOf(StandInSite::Design &design, qint64 userID)
{
    return std::ranges::find(design.collaborators, userID, &std::pair<qint64, QString>::first);
}

// Unlike refusal(), this has no "success" member: the OAuth endpoints report errors by "error"
// alone.
StandInSite::Answer oauthError(int status, const QString &code)
{
    return jsonAnswer(status, {{"error", code}});
}

StandInSite::Answer page(int status, const QString &html)
{
    return {status, ("<!doctype html><meta charset=\"utf-8\"><title>Site</title>" + html).toUtf8(),
            "Content-Type: text/html; charset=utf-8\r\n"};
}

/// The members of a query, with whole numbers read as numbers.
JSONObject queryObject(const QUrlQuery &query)
{
    // Numbers are converted so that on() can read an id with asInteger() from a query as from a
    // JSON body: "id=12" gives the number 12, while "id=abc" stays text and is refused there.
    JSONObject object;
    for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded)) {
        bool isNumber = false;
        const qint64 number = value.toLongLong(&isNumber);
        object.set(name, isNumber ? JSONValue(double(number)) : JSONValue(value));
    }
    return object;
}

}

// Registers the routes. Without a clock the real UTC time is used; a test that passes its own can
// make codes, tokens and presences expire without waiting.
StandInSite::StandInSite(LoopbackServer &server, Clock clock, Options options)
    : m_server(server)
    , m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTimeUtc))
    , m_options(std::move(options))
{
    serve("/oauth-authorize.php", [this](const Request &request) { return authorize(request); });
    serve("/oauth-token.php", [this](const Request &request) { return token(request); });
    serve("/oauth-revoke.php", [this](const Request &request) { return revoke(request); });
    // The search is public: it is the one address of the API that asks for no token.
    m_server.handle("/api/v1/search.php", [this](const Request &request, const LoopbackServer::Reply &reply) {
        // This route doesn't go through serve(), so `fate` has no say here, and the refusal of
        // insecure requests has to be repeated.
        if (!request.isSecure)
            return reply.close();
        const Answer answer = search(request);
        const QByteArray headerLines =
            answer.headerLines + "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        // The answer is computed before it is held, so a change to the pages in the meantime
        // doesn't alter what releaseSearch() sends.
        if (holdsSearches)
            return heldSearches.append({field(queryOf(request), "q"), reply, answer.status, answer.body, headerLines});
        reply.send(answer.status, answer.body, headerLines);
    });
    using enum Access;
    // The access level is the least role that reaches the handler. Removing a collaborator asks
    // only for Read because members may remove themselves; removeCollaborator() makes the finer
    // check.
    const std::tuple<QString, QByteArray, APIHandler> endpoints[] = {
        {"me.php", "GET", on(&StandInSite::me)},
        {"designs.php", "GET", on(&StandInSite::listDesigns)},
        {"design.php", "GET", on("id", Read, &StandInSite::download)},
        {"design-create.php", "POST", on(&StandInSite::create)},
        {"design-save.php", "POST", on("id", Write, &StandInSite::save)},
        {"design-delete.php", "POST", on("id", Own, &StandInSite::remove)},
        {"collaborators.php", "GET", on("design", Read, &StandInSite::listCollaborators)},
        {"collaborator-invite.php", "POST", on("design", Own, &StandInSite::invite)},
        {"collaborator-role.php", "POST", on("design", Own, &StandInSite::changeRole)},
        {"collaborator-remove.php", "POST", on("design", Read, &StandInSite::removeCollaborator)},
        {"presence.php", "POST", on("design", Read, &StandInSite::presence)},
    };
    for (const auto &[name, method, handler] : endpoints) {
        // Method and handler are captured by copy because the table ends with the constructor,
        // while the routes live on.
        serve("/api/v1/" + name,
              [this, method, handler](const Request &request) { return api(request, method, handler); });
    }
}

QUrl StandInSite::issuer() const
{
    return m_server.url("");
}

QUrl StandInSite::apiBase() const
{
    return m_server.url("/api/v1");
}

// Ids follow the position in the list: 1 for the first user, 2 for the second. Appending may move
// the list, so a pointer obtained from user() must not be kept across this call.
qint64 StandInSite::addUser(const QString &username, const QString &email)
{
    const qint64 id = m_users.size() + 1;
    m_users.append({id, username, email});
    return id;
}

// The opener acts as a user who has already decided: it adds "login" to the page's address, or
// "deny" when no username is given, and authorize() then redirects without showing its page.
Browser::Opener StandInSite::browser(const QString &username)
{
    return [this, username](const QUrl &page) {
        openedPages.append(page);
        QUrl chosen = page;
        QUrlQuery query(page);
        // The name is encoded first because a query item is taken as already encoded; a raw "&" in
        // it would otherwise start another item.
        if (username.isEmpty())
            query.addQueryItem("deny", "1");
        else
            query.addQueryItem("login", QString::fromLatin1(percent(username)));
        chosen.setQuery(query);
        // The address is a parameter and not a capture: the lambda object is gone at the end of
        // this statement, while the coroutine keeps its parameters in its own frame until the
        // requests are done.
        [](QUrl address) -> QCoro::Task<> {
            const HTTPResponse answer =
                co_await BoundedResponse::data(HTTPRequest(address), {}, BoundedResponse::commonLimit);
            // The redirect is requested as a separate call, which brings the code or the error to
            // the application's callback. Another status means that a page was shown, and nothing
            // more happens.
            if (answer.status == 302) {
                const QUrl next = QUrl::fromEncoded(answer.headers.value("location"));
                co_await BoundedResponse::data(HTTPRequest(next), {}, BoundedResponse::commonLimit);
            }
        }(chosen);
        // Returns while the requests may still be under way, as opening a real browser would.
        return true;
    };
}

// Taking an entry out shifts the later ones down by one. With two searches held, releasing index 1
// and then 0 delivers the answers in reverse order.
void StandInSite::releaseSearch(qsizetype index)
{
    const HeldSearch held = heldSearches.takeAt(index);
    held.reply.send(held.status, held.body, held.headerLines);
}

// Gives tokens without the browser or a code. The new grant number keeps this session apart from
// the others, so that revoking one leaves the rest alone.
StandInSite::Tokens StandInSite::signIn(qint64 userID)
{
    return issue(userID, ++m_grantCount);
}

void StandInSite::serve(const QString &path, Handler handler)
{
    m_server.handle(
        path, [this, handler = std::move(handler)](const Request &request, const LoopbackServer::Reply &reply) {
            // LostOnTheWay closes before the handler runs, so nothing has changed on the site.
            // AnswerLost closes after it, so a save has taken effect though the client sees a
            // failure. Unanswered keeps the reply open and doesn't run the handler.
            const Fate chosen = fate ? fate(request) : Fate::Answered;
            if (!request.isSecure || chosen == Fate::LostOnTheWay)
                return reply.close();
            if (chosen == Fate::Unanswered)
                return unanswered.append(reply);
            const Answer answer = handler(request);
            if (chosen == Fate::AnswerLost)
                return reply.close();
            reply.send(answer.status, answer.body,
                       answer.headerLines + "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n");
        });
}

// ---- Signing in

StandInSite::Answer StandInSite::authorize(const Request &request)
{
    // The client and its redirect address are checked first, and a failure shows a page: an
    // address that isn't recognised must not be redirected to. Later errors are sent back to that
    // address.
    const QUrlQuery query = queryOf(request);
    static const QRegularExpression loopback(
        QRegularExpression::anchoredPattern(R"(http://127\.0\.0\.1:([1-9][0-9]{0,4})/auth/callback)"));
    const QString redirectURI = field(query, "redirect_uri");
    const QRegularExpressionMatch match = loopback.match(redirectURI);
    // The pattern admits up to five digits, so the range needs its own test: port 70000 matches
    // but is refused.
    if (field(query, "client_id") != clientID || !match.hasMatch() || match.captured(1).toInt() > 65535)
        return page(400, "<p>Cette application n’est pas reconnue par le site.</p>");

    const QString state = field(query, "state");
    // Returns the state unchanged so that the client can match the answer to its request, and
    // names the issuer. Both are percent-encoded, as they are put into the address by hand.
    const auto back = [&](const QString &name, const QString &value) {
        const QByteArray location = redirectURI.toUtf8() + '?' + name.toUtf8() + '=' + percent(value)
                                    + "&state=" + percent(state) + "&iss=" + percent(issuer().toString());
        return Answer{302, {}, "Location: " + location + "\r\n"};
    };
    static const QRegularExpression base64url(QRegularExpression::anchoredPattern("[A-Za-z0-9_-]{43}"));
    // Scopes are compared as a set, so their order and repetition don't matter: "designs:write
    // designs:read" is accepted, "designs:read" alone is not.
    const QStringList scopes = field(query, "scope").split(' ', Qt::SkipEmptyParts);
    if (field(query, "response_type") != "code" || field(query, "code_challenge_method") != "S256"
        || !base64url.match(field(query, "code_challenge")).hasMatch() || state.isEmpty()
        || QSet<QString>(scopes.begin(), scopes.end()) != grantedScopes())
        return back("error", "invalid_request");
    if (query.hasQueryItem("deny"))
        return back("error", "access_denied");

    const QString login = field(query, "login");
    const auto chosen = std::ranges::find(m_users, login, &User::username);
    // With no login, or an unknown one, the site shows its choice of accounts. Each link repeats
    // the current request with "login" or "deny" added, which leads back into this method.
    if (chosen == m_users.end()) {
        QString links;
        for (const User &user : m_users) {
            links += "<li><a href=\"" + request.target.toHtmlEscaped() + "&amp;login=" + percent(user.username)
                     + "\">Se connecter comme " + user.username.toHtmlEscaped() + "</a></li>";
        }
        return page(200, "<h1>Autoriser Trevalune ?</h1><ul>" + links + "<li><a href=\""
                             + request.target.toHtmlEscaped() + "&amp;deny=1\">Refuser</a></li></ul>");
    }
    const QString code = randomValue();
    // The code is bound to the user, the redirect address and the challenge, and token() checks
    // the last two again. Issued at 10:00:00, it is refused from 10:10:00 on.
    m_codes[code] = {chosen->id, redirectURI, field(query, "code_challenge"), now().addSecs(codeSeconds)};
    return back("code", code);
}

StandInSite::Answer StandInSite::token(const Request &request)
{
    const QUrlQuery form = formOf(request);
    if (request.method != "POST" || form.isEmpty())
        return oauthError(400, "invalid_request");
    if (field(form, "client_id") != clientID)
        return oauthError(401, "invalid_client");

    const QString grantType = field(form, "grant_type");
    if (grantType == "authorization_code") {
        // A code is spent by its first exchange, whether or not that succeeds.
        const std::optional<Code> code =
            m_codes.contains(field(form, "code")) ? std::optional(m_codes.take(field(form, "code"))) : std::nullopt;
        // The challenge was stored at sign-in; only a client that knows the verifier behind it can
        // produce the same hash.
        if (!code || code->expiresAt <= now() || code->redirectURI != field(form, "redirect_uri")
            || code->challenge != challengeOf(field(form, "code_verifier")))
            return oauthError(400, "invalid_grant");
        return tokenAnswer(issue(code->userID, ++m_grantCount));
    }
    if (grantType == "refresh_token") {
        // Counts attempts, including those refused below.
        ++refreshCount;
        const QString sent = field(form, "refresh_token");
        // Rotation: the token sent is spent now, and a second use finds nothing.
        const std::optional<Token> spent =
            m_refreshTokens.contains(sent) ? std::optional(m_refreshTokens.take(sent)) : std::nullopt;
        if (!spent || spent->expiresAt <= now())
            return oauthError(400, "invalid_grant");
        // The new pair keeps the old grant number, so revoke() can still find the tokens of this
        // sign-in after several refreshes. Access tokens issued earlier stay valid until they
        // expire.
        return tokenAnswer(issue(spent->userID, spent->grant));
    }
    return oauthError(400, grantType.isEmpty() ? "invalid_request" : "unsupported_grant_type");
}

StandInSite::Answer StandInSite::revoke(const Request &request)
{
    const QUrlQuery form = formOf(request);
    if (request.method != "POST" || form.isEmpty() || field(form, "token").isEmpty())
        return oauthError(400, "invalid_request");
    if (field(form, "client_id") != clientID)
        return oauthError(401, "invalid_client");
    const QString token = field(form, "token");
    // Recorded before the lookup, so tokens that the site doesn't know are listed too. They also
    // get a success, as token revocation (RFC 7009) prescribes.
    revokedTokens.append(token);
    if (const auto refresh = m_refreshTokens.constFind(token); refresh != m_refreshTokens.cend()) {
        // Copied out because the loop erases the very entry that the iterator points to.
        const int grant = refresh->grant;
        // Revoking a refresh token ends its whole grant, access tokens included. Other sign-ins of
        // the same user have other grant numbers and go on.
        for (QHash<QString, Token> *tokens : {&m_refreshTokens, &m_accessTokens}) {
            for (auto entry = tokens->begin(); entry != tokens->end();)
                entry = entry->grant == grant ? tokens->erase(entry) : std::next(entry);
        }
    }
    // Revoking an access token ends only that one; its refresh token remains usable.
    m_accessTokens.remove(token);
    return jsonAnswer(200, {{"success", true}});
}

// Both tokens carry the same grant number, the link that revoke() follows from one table to the
// other.
StandInSite::Tokens StandInSite::issue(qint64 userID, int grant)
{
    const Tokens tokens{m_options.accessPrefix + randomValue(), m_options.refreshPrefix + randomValue()};
    m_accessTokens[tokens.access] = {userID, now().addSecs(m_options.accessLifetime), grant};
    m_refreshTokens[tokens.refresh] = {userID, now().addSecs(m_options.refreshLifetime), grant};
    return tokens;
}

StandInSite::Answer StandInSite::tokenAnswer(const Tokens &tokens) const
{
    return jsonAnswer(200, {{"access_token", tokens.access},
                            {"refresh_token", tokens.refresh},
                            {"token_type", "bearer"},
                            {"expires_in", m_options.accessLifetime},
                            {"refresh_expires_in", m_options.refreshLifetime},
                            {"scope", "designs:read designs:write"}});
}

// ---- The API

StandInSite::Answer StandInSite::api(const Request &request, const QByteArray &method, const APIHandler &handler)
{
    // The token is checked before the method and the body, so a caller who isn't signed in gets
    // 401 whatever else is wrong with the request.
    const User *caller = bearer(request);
    if (!caller)
        return refusal(401, "unauthorized");
    if (request.method != method)
        return refusal(405, "invalid_request");
    if (method == "GET")
        return handler(*caller, queryObject(queryOf(request)));
    // A body of another media type counts as null and is refused below, like JSON that isn't an
    // object.
    const JSONValue body = mediaTypeOf(request) == "application/json" ? JSON::parseOrNull(request.body) : nullptr;
    if (!body.isObject())
        return badRequest();
    return handler(*caller, body.toObject());
}

StandInSite::APIHandler StandInSite::on(AccountHandler handler)
{
    return [this, handler](const User &caller, const JSONObject &input) { return (this->*handler)(caller, input); };
}

// Wraps a handler that works on one design. `key` names the input member holding its id: "id" for
// the design endpoints, "design" for those about collaborators and presence.
StandInSite::APIHandler StandInSite::on(const QString &key, Access access, DesignHandler handler)
{
    return [this, key, access, handler](const User &caller, const JSONObject &input) {
        const std::optional<qint64> id = input[key].asInteger();
        if (!id)
            return badRequest();
        const auto design = m_designs.find(*id);
        const std::optional<QString> role = design == m_designs.end() ? std::nullopt : roleOf(*design, caller.id);
        // A design that the user may not see is one that does not exist.
        if (!role)
            return refusal(404, "not_found");
        // Owners pass at every level, editors at Read and Write, viewers at Read only. A 403 is
        // thus given only to someone who may see the design.
        if ((access == Access::Write && role == "viewer") || (access == Access::Own && role != "owner"))
            return forbidden();
        // The handler receives the stored design itself, so what it changes is kept.
        return (this->*handler)(caller, *design, input);
    };
}

// Finds the user behind the access token, or returns null when the header is missing or of another
// kind, or the token is unknown or expired. An expired token stays in the table and is simply
// refused. The 7 is the length of "Bearer " with its space.
const StandInSite::User *StandInSite::bearer(const Request &request) const
{
    const QByteArray header = request.headers.value("authorization");
    if (!header.startsWith("Bearer "))
        return nullptr;
    const auto token = m_accessTokens.constFind(QString::fromUtf8(header.sliced(7)));
    if (token == m_accessTokens.cend() || token->expiresAt <= now())
        return nullptr;
    return user(token->userID);
}

const StandInSite::User *StandInSite::user(qint64 id) const
{
    const auto found = std::ranges::find(m_users, id, &User::id);
    return found == m_users.end() ? nullptr : &*found;
}

// Ownership comes from ownerID and not from the list of collaborators. No value means no access,
// which on() turns into 404 and listDesigns() into an omission.
std::optional<QString> StandInSite::roleOf(const Design &design, qint64 userID) const
{
    if (design.ownerID == userID)
        return "owner";
    for (const auto &[member, role] : design.collaborators) {
        if (member == userID)
            return role;
    }
    return std::nullopt;
}

// The role is that of the user asking, so one design reads "owner" for one user and "viewer" for
// another. Expects ownerID to belong to a user in m_users.
JSONObject StandInSite::summary(const Design &design, qint64 userID) const
{
    return {{"id", double(design.id)},
            {"title", design.title},
            {"revision", double(design.revision)},
            {"updatedAt", iso(design.updatedAt)},
            {"role", roleOf(design, userID).value_or("")},
            {"owner", user(design.ownerID)->username},
            {"shared", !design.collaborators.isEmpty()}};
}

JSONObject StandInSite::collaborator(qint64 userID, const QString &role) const
{
    return {{"userId", double(userID)}, {"username", user(userID)->username}, {"role", role}};
}

StandInSite::Answer StandInSite::me(const User &caller, const JSONObject &)
{
    return success(
        {{"user", JSONObject{{"id", double(caller.id)}, {"username", caller.username}, {"email", caller.email}}}});
}

StandInSite::Answer StandInSite::listDesigns(const User &caller, const JSONObject &)
{
    // Pointers avoid copying the documents; they hold only because m_designs doesn't change during
    // the call.
    QList<const Design *> visible;
    for (const Design &design : m_designs) {
        if (roleOf(design, caller.id))
            visible.append(&design);
    }
    // Latest change first. The id settles ties, so that the order is fixed even when a test clock
    // stands still: of designs 3 and 5 changed at the same instant, 5 comes first.
    std::ranges::sort(visible, [](const Design *a, const Design *b) {
        return std::tie(a->updatedAt, a->id) > std::tie(b->updatedAt, b->id);
    });
    JSONArray list;
    for (const Design *design : visible)
        list.append(summary(*design, caller.id));
    return success({{"designs", list}});
}

StandInSite::Answer StandInSite::download(const User &caller, Design &design, const JSONObject &)
{
    JSONObject record = summary(design, caller.id);
    // The listing and save() send the summary alone; the document is added only here and in
    // create().
    record.set("document", design.document);
    return success({{"design", record}});
}

StandInSite::Answer StandInSite::create(const User &caller, const JSONObject &body)
{
    const QString localID = body["localId"].toString();
    if (localID.isEmpty() || !body["title"].isString() || !body["document"].isObject())
        return badRequest();
    if (!fits(body["document"].toObject()))
        return refusal(422, "too_large", "Ce scénario est trop volumineux pour le site.");

    // A repeated localId from the same owner finds the design already made, so a client that lost
    // the first answer can ask again without creating a duplicate. The title and document of the
    // repeat are ignored. Two owners may use the same localId.
    auto design = std::ranges::find_if(
        m_designs, [&](const Design &made) { return made.ownerID == caller.id && made.localID == localID; });
    if (design == m_designs.end()) {
        // The counter only goes up, so the id of a deleted design isn't given to another.
        const qint64 id = m_nextDesign++;
        design = m_designs.insert(
            id, {id, caller.id, body["title"].toString(), 1, now(), body["document"].toObject(), {}, localID});
    }
    JSONObject record = summary(*design, caller.id);
    record.set("document", design->document);
    return success({{"design", record}});
}

StandInSite::Answer StandInSite::save(const User &caller, Design &design, const JSONObject &body)
{
    if (!body["expectedRevision"].asInteger() || !body["title"].isString() || !body["document"].isObject())
        return badRequest();
    if (!fits(body["document"].toObject()))
        return refusal(422, "too_large", "Ce scénario est trop volumineux pour le site.");
    // Only a save based on the current revision is accepted. With the design at 4, two clients may
    // both send 4: the first makes it 5, and the second gets a conflict carrying 5 instead of
    // overwriting the first one's work.
    if (*body["expectedRevision"].asInteger() != design.revision)
        return staleRevision(design);

    // Changes begin only after the checks above, so a refused save leaves the design as it was.
    design.revision += 1;
    design.updatedAt = now();
    design.title = body["title"].toString();
    design.document = body["document"].toObject();
    return success({{"design", summary(design, caller.id)}});
}

StandInSite::Answer StandInSite::remove(const User &, Design &design, const JSONObject &body)
{
    if (!body["expectedRevision"].asInteger())
        return badRequest();
    // A deletion is held to the same rule as a save, so a version that the owner hasn't seen isn't
    // deleted.
    if (*body["expectedRevision"].asInteger() != design.revision)
        return staleRevision(design);
    // Presences go first because `design` refers to the stored entry, and its id can't be read
    // once that is removed.
    endPresence(design.id, std::nullopt);
    m_designs.remove(design.id);
    return success();
}

StandInSite::Answer StandInSite::listCollaborators(const User &, Design &design, const JSONObject &)
{
    // The owner isn't kept among the collaborators, so the list is started with an entry made for
    // them.
    JSONArray list{collaborator(design.ownerID, "owner")};
    for (const auto &[member, role] : design.collaborators)
        list.append(collaborator(member, role));
    return success({{"collaborators", list}});
}

StandInSite::Answer StandInSite::invite(const User &, Design &design, const JSONObject &body)
{
    if (!body["identifier"].isString())
        return badRequest();
    const std::optional<QString> role = roleName(body["role"]);
    if (!role)
        return invalidRole();

    // Username or email will do, with surrounding spaces and case ignored.
    const QString identifier = body["identifier"].toString().trimmed();
    const auto invited = std::ranges::find_if(m_users, [&](const User &user) {
        return user.username.compare(identifier, Qt::CaseInsensitive) == 0
               || user.email.compare(identifier, Qt::CaseInsensitive) == 0;
    });
    // An empty identifier is refused whatever the lookup found, since it would match a user with
    // an empty email.
    if (identifier.isEmpty() || invited == m_users.end())
        return refusal(422, "unknown_user", QString("Aucun compte ne correspond à «\u00A0") + identifier + "\u00A0».");
    if (invited->id == design.ownerID)
        return refusal(422, "owner", "Vous êtes déjà le propriétaire de ce scénario.");

    // Inviting someone again changes their role and adds no second entry. roleOf() and entryOf()
    // stop at the first match, so they rely on one entry per user. The revision stays the same,
    // and a save in progress elsewhere isn't put in conflict.
    const auto present = entryOf(design, invited->id);
    if (present == design.collaborators.end())
        design.collaborators.append({invited->id, *role});
    else
        present->second = *role;
    return success({{"collaborator", collaborator(invited->id, *role)}});
}

StandInSite::Answer StandInSite::changeRole(const User &, Design &design, const JSONObject &body)
{
    if (!body["userId"].asInteger())
        return badRequest();
    const std::optional<QString> role = roleName(body["role"]);
    if (!role)
        return invalidRole();
    const qint64 member = *body["userId"].asInteger();
    const auto present = entryOf(design, member);
    // The owner has no entry in the list, so their id gets this answer too.
    if (present == design.collaborators.end())
        return notCollaborator();
    present->second = *role;
    return success({{"collaborator", collaborator(member, *role)}});
}

StandInSite::Answer StandInSite::removeCollaborator(const User &caller, Design &design, const JSONObject &body)
{
    if (!body["userId"].asInteger())
        return badRequest();
    const qint64 member = *body["userId"].asInteger();
    // Read access brought the caller here; from this point, owners may remove others, and the rest
    // only themselves.
    if (roleOf(design, caller.id) != "owner" && member != caller.id)
        return forbidden();
    const auto present = entryOf(design, member);
    if (present == design.collaborators.end())
        return notCollaborator();
    design.collaborators.erase(present);
    // Ends the member's presence on this design from all their clients, so they don't linger among
    // the participants until the time limit.
    endPresence(design.id, member);
    return success();
}

StandInSite::Answer StandInSite::presence(const User &caller, Design &design, const JSONObject &body)
{
    const QString client = body["client"].toString();
    const JSONValue focus = body["focus"];
    // "leaving" must be given as a boolean, and the focus may be null or a text of at most 200
    // characters.
    if (client.isEmpty() || client.size() > clientLimit || !body["leaving"].isBool()
        || !(focus.isNull() || (focus.isString() && focus.toString().size() <= focusLimit)))
        return badRequest();

    const QDateTime cutoff = now().addSecs(-presenceSeconds);
    // Drops stale entries of all designs, and the caller's previous one. At 12:00:30 the cutoff is
    // 12:00:00, and an entry seen at that very second goes. Removing the caller's entry first
    // keeps one per client; on leaving, it just isn't added back.
    m_presences.removeIf([&](const Presence &entry) {
        return entry.seenAt <= cutoff
               || (entry.design == design.id && entry.client == client && entry.userID == caller.id);
    });
    if (!body["leaving"].isTrue())
        m_presences.append({design.id, client, caller.id, focus.asString(), now()});

    JSONArray participants;
    for (const Presence &entry : m_presences) {
        // Only the calling client is skipped, so the same user at work in a second client is
        // listed as a participant.
        if (entry.design != design.id || entry.client == client)
            continue;
        participants.append(JSONObject{{"userId", double(entry.userID)},
                                       {"username", user(entry.userID)->username},
                                       {"client", entry.client},
                                       {"focus", entry.focus ? JSONValue(*entry.focus) : JSONValue()}});
    }
    // The revision comes with each answer, so a client that reports regularly can notice that
    // someone else has saved.
    return success({{"revision", double(design.revision)},
                    {"shared", !design.collaborators.isEmpty()},
                    {"participants", participants}});
}

// ---- The public search

StandInSite::Answer StandInSite::search(const Request &request) const
{
    const QUrlQuery query = queryOf(request);
    const QString category = field(query, "category");
    // Both flags start true so that an absent parameter passes with its default, 0 or 20; only a
    // value that isn't a number clears them.
    bool hasOffset = true;
    bool hasLimit = true;
    const qint64 offset = query.hasQueryItem("offset") ? field(query, "offset").toLongLong(&hasOffset) : 0;
    const qint64 limit = query.hasQueryItem("limit") ? field(query, "limit").toLongLong(&hasLimit) : 20;
    // "q" must be present but may be empty. A limit of 50 is accepted, while 0 and 51 are refused
    // and not clamped.
    if (request.method != "GET" || !query.hasQueryItem("q") || !hasOffset || !hasLimit || offset < 0 || limit < 1
        || limit > searchLimit || (query.hasQueryItem("category") && !searchCategories.contains(category)))
        return badRequest();

    // Every word must appear in the title or the excerpt, whatever its case.
    const QStringList words = field(query, "q").split(' ', Qt::SkipEmptyParts);
    QList<const Page *> found;
    for (const Page &page : searchablePages) {
        const QString text = page.title + ' ' + page.excerpt;
        // With no words the condition holds for every page, so an empty search lists the whole
        // category, or everything.
        const bool matches =
            std::ranges::all_of(words, [&](const QString &word) { return text.contains(word, Qt::CaseInsensitive); });
        if (matches && (category.isEmpty() || page.category == category))
            found.append(&page);
    }
    JSONArray items;
    // The total counts matches before paging: with 7 found, offset 5 and limit 20 give 2 items and
    // a total of 7. An offset past the end gives no items and the same total.
    for (const Page *page : found.mid(offset, limit)) {
        items.append(JSONObject{
            {"title", page->title}, {"url", page->url}, {"category", page->category}, {"excerpt", page->excerpt}});
    }
    return success({{"items", items}, {"total", double(found.size())}});
}

// Without a user this clears the whole design, as remove() needs; with one, only that user's
// entries go.
void StandInSite::endPresence(qint64 design, std::optional<qint64> userID)
{
    m_presences.removeIf(
        [&](const Presence &entry) { return entry.design == design && (!userID || entry.userID == *userID); });
}
