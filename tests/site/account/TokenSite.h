/*
 * Plays the account site for tests: it answers token, revocation and profile requests on a
 * loopback server from state that a test can read and change. browser() and grant() store the PKCE
 * challenge that token() checks, so one of them has to run before a code is exchanged. A
 * successful exchange enters the access token in owners, where me() looks it up, and the refresh
 * token in live, from which the next refresh or a revocation takes it. The statuses and the
 * lifetime are read when an answer is built, so they can change between requests.
 */
#pragma once

#include "platform/BoundedResponse.h"
#include "platform/OAuth.h"
#include "site/account/SiteAccountAuth.h"
#include "support/LoopbackServer.h"

#include <QUrlQuery>

// Reads one value of a form-encoded body. A name that is absent gives an empty string, and a plus
// sign stays a plus, because QUrlQuery decodes percent escapes only.
inline QString field(const LoopbackServer::Request &request, const QString &name)
{
    return QUrlQuery(QString::fromUtf8(request.body)).queryItemValue(name, QUrl::FullyDecoded);
}

/// An account site on the loopback address, over TLS: it hands out tokens that each work once for a refresh,
/// checks PKCE, and tells whom an access token belongs to.
class TokenSite
{
public:
    struct User
    {
        qint64 id;
        QString username;
    };

    // The handlers capture this, so the object has to stay at the address where it was built.
    TokenSite()
    {
        server.beTrusted();
        server.handle("/oauth-token.php", [this](const auto &request, const auto &reply) { token(request, reply); });
        server.handle("/oauth-revoke.php", [this](const auto &request, const auto &reply) {
            // The token is noted and removed before the status is looked at, so a revocation
            // answered with an error still ends a refresh token here.
            revoked.append(field(request, "token"));
            live.remove(revoked.last());
            reply.sendJSON(revocationStatus, JSONObject{{"success", revocationStatus == 200}});
        });
        server.handle("/api/v1/me.php", [this](const auto &request, const auto &reply) { me(request, reply); });
    }

    [[nodiscard]] SiteOAuthConfiguration configuration() const { return {server.url(""), "acc_", "ref_"}; }

    /// The browser of a teacher who signs in at once.
    [[nodiscard]] Browser::Opener browser()
    {
        return [this](const QUrl &page) {
            const QUrlQuery asked(page);
            // Stored before the redirect is requested, because the code sent there can be
            // exchanged as soon as it arrives.
            challenge = asked.queryItemValue("code_challenge");
            const QUrl back(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded) + "?code=" + code
                            + "&state=" + asked.queryItemValue("state")
                            + "&iss=" + QUrl::toPercentEncoding(server.url("").toString()));
            (void)BoundedResponse::data(HTTPRequest(back), {}, BoundedResponse::commonLimit);
            return true;
        };
    }

    /// Gives a grant at once, as a browser step that has gone well.
    [[nodiscard]] SiteAccountAuth::Authorize grant()
    {
        return [this](const SiteOAuthConfiguration &, std::stop_token) -> QCoro::Task<SiteOAuthGrant> {
            challenge = OAuth::challenge("verifier");
            co_return SiteOAuthGrant{code, "verifier", QUrl("http://127.0.0.1:4321/auth/callback")};
        };
    }

    [[nodiscard]] int count(const QString &path) const { return int(server.requestedPaths().count(path)); }

    // The flag is cleared and the list emptied before anything is sent, so a refresh that arrives
    // during the loop is answered directly and cannot change the list being walked.
    void release()
    {
        holdsRefresh = false;
        for (const auto &send : std::exchange(held, {}))
            send();
    }

    LoopbackServer server;
    const QString code = QString(43, 'k');
    QString challenge;
    User user{7, "claire"};
    QHash<QString, User> owners; ///< By access token.
    QSet<QString> live;          ///< Refresh tokens that have not been used.
    QStringList revoked;
    int issued = 0;
    int accessLifetime = 900;
    int refreshStatus = 200;
    int meStatus = 200;
    int revocationStatus = 200;
    bool holdsRefresh = false;
    QList<std::function<void()>> held;

private:
    // One counter serves both prefixes: the first exchange gives an access token ending in 1 and a
    // refresh token ending in 2, each padded with zeros to 43 characters after the prefix.
    [[nodiscard]] QString fresh(const QString &prefix)
    {
        return prefix + QString::number(++issued).rightJustified(43, '0');
    }

    void token(const LoopbackServer::Request &request, const LoopbackServer::Reply &reply)
    {
        const QString grant = field(request, "grant_type");
        // The remove() is both the check and the spending: a refresh token is gone once its
        // request arrives, even if the answer is held or turns out to be an error.
        const bool isGranted =
            grant == "authorization_code"
                ? field(request, "code") == code && OAuth::challenge(field(request, "code_verifier")) == challenge
                : live.remove(field(request, "refresh_token"));
        if (!isGranted) {
            reply.sendJSON(400, JSONObject{{"error", "invalid_grant"}});
            return;
        }
        // Captures the reply by value because the closure may run long after this handler has
        // returned. The refresh status and the user are read only when it runs.
        const auto send = [this, reply, isRefresh = grant == "refresh_token"] {
            if (isRefresh && refreshStatus != 200) {
                reply.sendJSON(refreshStatus, JSONObject{{"error", "server_error"}});
                return;
            }
            const QString access = fresh("acc_");
            const QString refresh = fresh("ref_");
            owners.insert(access, user);
            live.insert(refresh);
            reply.sendJSON(200, JSONObject{{"access_token", access},
                                           {"refresh_token", refresh},
                                           {"token_type", "Bearer"},
                                           {"expires_in", accessLifetime},
                                           {"refresh_expires_in", 86400},
                                           {"scope", "designs:read designs:write"}});
        };
        if (holdsRefresh && grant == "refresh_token")
            held.append(send);
        else
            send();
    }

    void me(const LoopbackServer::Request &request, const LoopbackServer::Reply &reply)
    {
        // Takes what follows the first space, so "Bearer acc_1" gives "acc_1". Without the header
        // the result is empty, which no owner has, and the answer is 401.
        const QString access = QString::fromUtf8(request.headers["authorization"]).section(' ', 1);
        if (!owners.contains(access) || meStatus == 401) {
            reply.sendJSON(401, JSONObject{{"success", false}});
            return;
        }
        const User owner = owners.value(access);
        reply.sendJSON(meStatus, JSONObject{{"success", meStatus == 200},
                                            {"user", JSONObject{{"id", double(owner.id)},
                                                                {"username", owner.username},
                                                                {"email", owner.username + "@college.example"}}}});
    }
};
