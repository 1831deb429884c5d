#include "site/sync/SiteSyncAPI.h"

#include "site/sync/SiteSyncError.h"
#include "support/Awaiting.h"
#include "support/StandInSite.h"
#include "support/Testing.h"

#include <QUuid>

using namespace std::chrono_literals;
using Reply = LoopbackServer::Reply;

namespace {

// Failures are compared by their message, so the expected text is taken from the same error type.
QString textOf(SiteSyncError::Case value)
{
    return SiteSyncError(value).message();
}

// Two calls with the same name give equal scenarios, which lets a test compare a downloaded
// document with a freshly built one.
Scenario lesson(const QString &name)
{
    Scenario scenario = Scenario::blank();
    scenario.setMetaValue("name", name);
    return scenario;
}

/// A site with three teachers, each with a client of the API signed in, on a clock that the test moves.
class SiteSyncAPITest : public testing::Test
{
protected:
    // The order of the names matters: the site numbers its users from 1 as they are added, and the
    // constants claire, marc and zoe rely on getting 1, 2 and 3.
    SiteSyncAPITest()
    {
        server.beTrusted();
        for (const char *name : {"claire", "marc", "zoe"}) {
            const qint64 id = site.addUser(name, QString(name) + "@college.example");
            tokens[id] = site.signIn(id).access;
        }
    }

    // The token is looked up at each request, not when the client is made, so a change in tokens
    // reaches existing clients. An unknown user gets an empty token, which the client refuses to
    // send.
    SiteSyncAPI apiOf(qint64 userID)
    {
        return apiWith([this, userID] { return tokens[userID]; });
    }

    // Wraps a plain function as the coroutine that the client expects and records each token
    // handed back in refusedTokens. The lambdas read their captures while they run, and those live
    // in the returned client, so it must outlast its calls. With a temporary client, the call and
    // resultOf therefore belong in one expression.
    SiteSyncAPI apiWith(std::function<QString()> token)
    {
        return SiteSyncAPI{site.apiBase(),
                           {},
                           [token = std::move(token)]() -> QCoro::Task<QString> { co_return token(); },
                           [this](QString refused) -> QCoro::Task<> {
                               refusedTokens.append(refused);
                               co_return;
                           }};
    }

    // Uses a new local identifier each time, so every call makes a separate design, at revision 1.
    SiteDesign created(qint64 userID, const QString &name)
    {
        return resultOf(apiOf(userID).create(QUuid::createUuid(), lesson(name)));
    }

    // Declared before the site, whose clock reads it, as is the server that the site is attached
    // to.
    QDateTime time = QDateTime(QDate(2026, 1, 5), QTime(9, 30), Qt::UTC);
    LoopbackServer server;
    StandInSite site{server, [this] { return time; }};
    QHash<qint64, QString> tokens;
    QStringList refusedTokens;
    const qint64 claire = 1;
    const qint64 marc = 2;
    const qint64 zoe = 3;
};

}

TEST(SiteSyncAPIKeys, AreTheDigestOfTheIssuerAndTheUser)
{
    // A fixed digest pins the algorithm and its lowercase hexadecimal form. Records are stored by
    // account key, so a different result would no longer lead to them.
    EXPECT_EQ(SiteSyncAPI::accountKey("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The address and the user are joined as "address#user:7" before hashing, which keeps two
    // users of one site apart.
    EXPECT_EQ(SiteSyncAPI::accountKey(QUrl("https://site.example"), 7),
              SiteSyncAPI::accountKey("https://site.example#user:7"));
    EXPECT_NE(SiteSyncAPI::accountKey(QUrl("https://site.example"), 7),
              SiteSyncAPI::accountKey(QUrl("https://site.example"), 8));
}

TEST_F(SiteSyncAPITest, TellsWhoIsSignedIn)
{
    EXPECT_EQ(resultOf(apiOf(marc).user()), (SiteUser{marc, "marc", "marc@college.example"}));
    EXPECT_TRUE(refusedTokens.isEmpty());
}

TEST_F(SiteSyncAPITest, SendsNoTokenThatCannotBeOne)
{
    // An empty token, or one holding a line feed or a carriage return, could not go into a header
    // line intact. Each is turned down as Unauthorized before a request is made.
    for (const QString &token : {QString(), QString("tsa_a\nb"), QString("tsa_a\rb")})
        EXPECT_EQ(failureOf(apiWith([token] { return token; }).user()), textOf(SiteSyncError::Unauthorized));

    SiteSyncAPI failing = apiOf(claire);
    failing.credential = []() -> QCoro::Task<QString> {
        throw UserError("Pas de jeton.");
        // Never reached, but it makes the lambda a coroutine, so the exception travels through the
        // task and its message arrives unchanged.
        co_return QString();
    };
    EXPECT_EQ(failureOf(failing.designs()), "Pas de jeton.");

    // A base address without TLS is refused as well, even though the token itself is valid.
    SiteSyncAPI plain = apiOf(claire);
    plain.baseURL = server.plainURL("/api/v1");
    EXPECT_EQ(failureOf(plain.user()), textOf(SiteSyncError::InvalidResponse));
    // Covers all the cases above: not one reached the server, and no token was reported as
    // refused, since none was ever sent.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(refusedTokens.isEmpty());
}

TEST_F(SiteSyncAPITest, HandsARefusedTokenBackBeforeFailing)
{
    // Copied first so that the comparison is with the exact token that was sent.
    const QString stale = tokens[claire];
    // Moves the clock to the very end of the token's lifetime, where the site already refuses it.
    time = time.addSecs(site.options().accessLifetime);
    EXPECT_EQ(failureOf(apiOf(claire).designs()), textOf(SiteSyncError::Unauthorized));
    EXPECT_EQ(refusedTokens, QStringList{stale});
}

// Each save names the revision it is based on. From 1, the first save gives 2; a second one still
// based on 1 is a conflict.
TEST_F(SiteSyncAPITest, SavesOnlyOverTheCurrentRevision)
{
    const SiteSyncAPI api = apiOf(claire);
    const QUuid local = QUuid::createUuid();
    const SiteDesign first = resultOf(api.create(local, lesson("Les volcans")));
    EXPECT_EQ(first.revision, 1);
    EXPECT_EQ(first.title, "Les volcans");
    EXPECT_EQ(first.role, "owner");
    EXPECT_EQ(first.owner, "claire");
    EXPECT_EQ(first.shared, false);
    EXPECT_EQ(first.updatedAt, "2026-01-05T09:30:00Z");
    EXPECT_EQ(first.document, lesson("Les volcans"));

    time = time.addSecs(60);
    // Saving returns a summary without the document, which is why the content is checked by a
    // separate download.
    const SiteDesignSummary second = resultOf(api.save(first.id, 1, lesson("Les séismes")));
    EXPECT_EQ(second.revision, 2);
    EXPECT_EQ(second.title, "Les séismes");
    EXPECT_EQ(second.updatedAt, "2026-01-05T09:31:00Z");
    EXPECT_EQ(failureOf(api.save(first.id, 1, lesson("Trop tard"))), textOf(SiteSyncError::Conflict));

    // Downloaded after the refused save, to show that it left both the revision and the text as
    // they were.
    const SiteDesign downloaded = resultOf(api.design(first.id));
    EXPECT_EQ(downloaded.revision, 2);
    EXPECT_EQ(downloaded.document, lesson("Les séismes"));
    EXPECT_EQ(resultOf(api.designs()), QList<SiteDesignSummary>{second});

    // Deleting over an old revision has an error of its own, distinct from the conflict of a save.
    // The design survives it, since the deletion at revision 2 then succeeds.
    EXPECT_EQ(failureOf(api.deleteDesign(first.id, 1)), textOf(SiteSyncError::ChangedBeforeDeletion));
    resultOf(api.deleteDesign(first.id, 2));
    EXPECT_EQ(failureOf(api.design(first.id)), textOf(SiteSyncError::Missing));
    EXPECT_EQ(failureOf(api.save(first.id, 2, lesson("Disparu"))), textOf(SiteSyncError::Missing));
    EXPECT_TRUE(resultOf(api.designs()).isEmpty());
}

// The local identifier is what makes an upload repeatable: the site recognizes it and returns the
// design it already holds. The title plays no part, so the same lesson under a new identifier
// becomes another design.
TEST_F(SiteSyncAPITest, MakesNoTwinWhenTheAnswerToAnUploadIsLost)
{
    const SiteSyncAPI api = apiOf(claire);
    const QUuid local = QUuid::createUuid();
    // Only the creation request is carried out without its answer arriving; other requests are
    // answered as usual.
    site.fate = [](const LoopbackServer::Request &request) {
        return request.target.endsWith("design-create.php") ? StandInSite::Fate::AnswerLost
                                                            : StandInSite::Fate::Answered;
    };
    EXPECT_EQ(failureOf(api.create(local, lesson("Les volcans"))),
              "Le serveur est injoignable. Vérifiez votre connexion.");
    EXPECT_EQ(site.designs().size(), 1);
    // One request only: the client reports the lost answer and leaves it to the caller to try
    // again.
    EXPECT_EQ(server.requests().size(), 1);

    site.fate = nullptr;
    const SiteDesign again = resultOf(api.create(local, lesson("Les volcans")));
    EXPECT_EQ(again.id, site.designs().firstKey());
    EXPECT_EQ(site.designs().size(), 1);
    EXPECT_NE(resultOf(api.create(QUuid::createUuid(), lesson("Les volcans"))).id, again.id);
}

TEST_F(SiteSyncAPITest, SharesWithRolesThatTheSiteEnforces)
{
    const SiteDesign design = created(claire, "Les volcans");
    const SiteSyncAPI owner = apiOf(claire);
    // The site ignores surrounding spaces and letter case in an address, and the next call shows
    // that a username works too.
    EXPECT_EQ(resultOf(owner.invite(design.id, " MARC@college.example ", SiteShareRole::Viewer)),
              (SiteCollaborator{marc, "marc", SiteShareRole::Viewer}));
    resultOf(owner.invite(design.id, "zoe", SiteShareRole::Editor));
    // Asked by an editor, so reading the list is not reserved to the owner.
    EXPECT_EQ(resultOf(apiOf(zoe).collaborators(design.id)),
              (QList<SiteCollaborator>{{claire, "claire", SiteShareRole::Owner},
                                       {marc, "marc", SiteShareRole::Viewer},
                                       {zoe, "zoe", SiteShareRole::Editor}}));

    const QList<SiteDesignSummary> seen = resultOf(apiOf(marc).designs());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].role, "viewer");
    EXPECT_EQ(seen[0].owner, "claire");
    EXPECT_EQ(seen[0].shared, true);
    EXPECT_TRUE(SiteShareRole::isSharedWithMe(seen[0].role));
    EXPECT_FALSE(SiteShareRole::isSharedWithMe(resultOf(owner.designs())[0].role));
    // The role must match exactly: neither a missing role nor "Viewer" with a capital counts as
    // shared.
    for (const std::optional<QString> &own : {std::optional<QString>(), std::optional<QString>("Viewer")})
        EXPECT_FALSE(SiteShareRole::isSharedWithMe(own));

    const QString forbidden = textOf(SiteSyncError::Forbidden);
    // A viewer may not save. An editor may, which brings the design to revision 2, but may not
    // invite, change roles, remove others or delete.
    EXPECT_EQ(failureOf(apiOf(marc).save(design.id, 1, lesson("Lu seulement"))), forbidden);
    EXPECT_EQ(resultOf(apiOf(zoe).save(design.id, 1, lesson("Modifié par Zoé"))).revision, 2);
    EXPECT_EQ(failureOf(apiOf(zoe).invite(design.id, "marc", SiteShareRole::Editor)), forbidden);
    EXPECT_EQ(failureOf(apiOf(zoe).changeRole(design.id, marc, SiteShareRole::Editor)), forbidden);
    EXPECT_EQ(failureOf(apiOf(zoe).removeCollaborator(design.id, marc)), forbidden);
    // Names the current revision, so the refusal can only come from the role and not from an
    // outdated revision.
    EXPECT_EQ(failureOf(apiOf(zoe).deleteDesign(design.id, 2)), forbidden);

    EXPECT_EQ(failureOf(owner.invite(design.id, "nadia", SiteShareRole::Editor)),
              "Aucun compte ne correspond à «\u00A0nadia\u00A0».");
    EXPECT_EQ(resultOf(owner.changeRole(design.id, marc, SiteShareRole::Editor)).role, SiteShareRole::Editor);
    // The teacher refused as a viewer now saves over revision 2, which shows that a new role
    // applies at once.
    EXPECT_EQ(resultOf(apiOf(marc).save(design.id, 2, lesson("Modifié par Marc"))).revision, 3);

    // Collaborators may remove themselves. From then on the design is Missing for them rather than
    // Forbidden, and it leaves their list.
    resultOf(apiOf(marc).removeCollaborator(design.id, marc));
    EXPECT_EQ(failureOf(apiOf(marc).design(design.id)), textOf(SiteSyncError::Missing));
    EXPECT_TRUE(resultOf(apiOf(marc).designs()).isEmpty());
    resultOf(owner.removeCollaborator(design.id, zoe));
    // With the last collaborator gone, the owner's design no longer counts as shared.
    EXPECT_EQ(resultOf(owner.designs())[0].shared, false);

    // User 0 is turned down by the client itself, as the unchanged number of requests shows.
    const qsizetype sent = server.requests().size();
    EXPECT_EQ(failureOf(owner.removeCollaborator(design.id, 0)), textOf(SiteSyncError::Unauthorized));
    EXPECT_EQ(server.requests().size(), sent);
}

TEST_F(SiteSyncAPITest, TellsWhoElseIsThereAndTheRevision)
{
    const SiteDesign design = created(claire, "Les volcans");
    resultOf(apiOf(claire).invite(design.id, "marc", SiteShareRole::Editor));
    const QString focus = "activity:A1:description";

    // Callers are not listed among the participants, so someone alone gets an empty list.
    const SitePresence alone = resultOf(apiOf(claire).presence(design.id, "window-c", focus, false));
    EXPECT_EQ(alone, (SitePresence{1, true, {}}));

    resultOf(apiOf(marc).save(design.id, 1, lesson("Modifié par Marc")));
    // The answer carries the current revision, 2 after the save, which is how an open window can
    // learn that the design changed.
    const SitePresence together = resultOf(apiOf(marc).presence(design.id, "window-m", std::nullopt, false));
    EXPECT_EQ(together, (SitePresence{2, true, {{claire, "claire", "window-c", focus}}}));

    // A last argument of true withdraws the window at once instead of letting its presence expire.
    resultOf(apiOf(claire).presence(design.id, "window-c", std::nullopt, true));
    EXPECT_TRUE(resultOf(apiOf(marc).presence(design.id, "window-m", std::nullopt, false)).participants.isEmpty());

    resultOf(apiOf(claire).presence(design.id, "window-c", focus, false));
    // Without a renewal, a presence has lapsed after 31 seconds and the participant disappears.
    time = time.addSecs(31);
    EXPECT_TRUE(resultOf(apiOf(marc).presence(design.id, "window-m", std::nullopt, false)).participants.isEmpty());
    EXPECT_EQ(failureOf(apiOf(zoe).presence(design.id, "window-z", std::nullopt, false)),
              textOf(SiteSyncError::Missing));
}

namespace {

// A fixed answer and the message it should lead to. Header lines are sent raw, so each must end
// with CRLF. The expected text is read only by the loop over the table; answers used on their own
// leave it empty.
struct Refusal
{
    int status;
    QByteArray body;
    QByteArray headerLines;
    QString expected;
};

/// The error that a call fails with when the site answers so.
QString outcome(LoopbackServer &server, const Refusal &answer,
                const std::function<QCoro::Task<>(const SiteSyncAPI &)> &call)
{
    // Holds its own copy of the answer, because the handler stays registered with the server after
    // this function has returned.
    const auto reply = [answer](const LoopbackServer::Request &, const Reply &reply) {
        reply.send(answer.status, answer.body, answer.headerLines);
    };
    // Every endpoint gets the same answer, so the call under test can be any of them. A later call
    // of this function replaces the handlers.
    for (const char *name :
         {"me.php", "design.php", "design-save.php", "design-delete.php", "collaborators.php", "presence.php"})
        server.handle("/api/v1/" + QString(name), reply);
    // The empty last member is enough here, as none of the answers is a 401 that would hand the
    // token back.
    const SiteSyncAPI api{server.url("/api/v1"), {}, []() -> QCoro::Task<QString> { co_return "tsa_token"; }, {}};
    return failureOf(call(api));
}

// Drops the result so that calls with different result types fit one signature. The task is taken
// by value and so lives in this coroutine until it completes.
QCoro::Task<> ignored(auto task)
{
    co_await std::move(task);
}

}

TEST(SiteSyncAPIAnswers, AreReadStrictlyAndRefusalsTellWhatHappened)
{
    LoopbackServer server;
    server.beTrusted();
    const QByteArray json = "Content-Type: application/json\r\n";
    const QString unexpected = textOf(SiteSyncError::InvalidResponse);
    const std::function<QCoro::Task<>(const SiteSyncAPI &)> save = [](const SiteSyncAPI &api) {
        return ignored(api.save(1, 1, Scenario::blank()));
    };
    // A success must be complete JSON of the right type: revision 0, a number for shared or a
    // missing updatedAt is refused. The site's own message is shown for too_large, while a 403
    // keeps the client's wording despite its "Non.". A 404 means Missing only with the JSON code
    // not_found; an HTML page is an invalid response. 429 and 503 need no JSON to count as
    // Unavailable. The last answer has no body, so it is refused on its declared length of
    // 30000000 alone.
    const Refusal answers[] = {
        {200, R"({"success": true, "user": {"id": 1, "username": "a", "email": "b"}})", "Content-Type: text/plain\r\n",
         unexpected},
        {200, R"({"success": false, "design": {}})", json, unexpected},
        {200, R"({"success": true, "design": {"id": 1, "title": "a", "revision": 2}})", json, unexpected},
        {200, R"({"success": true, "design": {"id": 1, "title": "a", "revision": 0, "updatedAt": ""}})", json,
         unexpected},
        {200, R"({"success": true, "design": {"id": 1, "title": "a", "revision": 2, "updatedAt": "", "shared": 1}})",
         json, unexpected},
        {200, "{\"success\": true,", json, unexpected},
        {302, "", "Location: https://elsewhere.example/api/v1/design-save.php\r\n", unexpected},
        {400, R"({"success": false, "error": "too_large", "message": "Trop grand."})", json, "Trop grand."},
        {400, R"({"success": false, "error": "invalid_request"})", json, unexpected},
        {403, R"({"success": false, "error": "forbidden", "message": "Non."})", json, textOf(SiteSyncError::Forbidden)},
        {404, R"({"success": false, "error": "not_found"})", json, textOf(SiteSyncError::Missing)},
        {404, "<html>Not found</html>", "Content-Type: text/html\r\n", unexpected},
        {409, R"({"success": false, "error": "conflict", "revision": 3})", json, textOf(SiteSyncError::Conflict)},
        {418, R"({"success": false, "error": "teapot", "message": "Non."})", json, unexpected},
        {429, "", "", textOf(SiteSyncError::Unavailable)},
        {503, "<html>Maintenance</html>", "Content-Type: text/html\r\n", textOf(SiteSyncError::Unavailable)},
        {200, "", "Content-Length: 30000000\r\n", "La réponse du serveur est trop volumineuse."},
    };
    for (const Refusal &answer : answers)
        EXPECT_EQ(outcome(server, answer, save), answer.expected) << answer.status << ' ' << answer.body.constData();
    // Exactly one request per answer, so no failure, not even Unavailable, is retried.
    EXPECT_EQ(server.requests().size(), qsizetype(std::size(answers)));

    const Refusal absent{404, "", "", ""};
    const Refusal notImplemented{501, "", "", ""};
    const Refusal stale{409, R"({"success": false, "error": "conflict"})", json, ""};
    const QString noDeletion = textOf(SiteSyncError::DeletionUnavailable);
    const QString noSharing = textOf(SiteSyncError::CollaborationUnavailable);
    // Needs no wrapper, since a deletion yields no result.
    const auto remove = [](const SiteSyncAPI &api) { return api.deleteDesign(1, 1); };
    const auto collaborators = [](const SiteSyncAPI &api) { return ignored(api.collaborators(1)); };
    const auto presence = [](const SiteSyncAPI &api) { return ignored(api.presence(1, "w", {}, false)); };
    // The same bare 404 reads differently by call: for a deletion or for sharing the site lacks
    // the feature, for a save the answer is invalid. A 501 counts as a lacking feature too.
    EXPECT_EQ(outcome(server, absent, remove), noDeletion);
    EXPECT_EQ(outcome(server, stale, remove), textOf(SiteSyncError::ChangedBeforeDeletion));
    EXPECT_EQ(outcome(server, absent, collaborators), noSharing);
    EXPECT_EQ(outcome(server, notImplemented, presence), noSharing);
    EXPECT_EQ(outcome(server, absent, save), unexpected);
}

TEST(SiteSyncAPIAnswers, NoneComesFromASiteWhoseCertificateIsNotTrusted)
{
    // The server is left without beTrusted, so the connection fails while it is being secured and
    // the request, with its token, is never sent.
    LoopbackServer server;
    StandInSite site(server);
    const qint64 id = site.addUser("claire", "claire@college.example");
    const QString token = site.signIn(id).access;
    const SiteSyncAPI api{site.apiBase(), {}, [token]() -> QCoro::Task<QString> { co_return token; }, {}};
    EXPECT_EQ(failureOf(api.user()), "La connexion sécurisée au serveur n’a pas pu être vérifiée.");
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(SiteDesigns, SurviveTheirOwnJSONWithOrWithoutTheOptionalMembers)
{
    // One design has every optional member and the other none, so both forms pass through JSON
    // text and back.
    const SiteDesign shared{{4, "Les volcans", 3, "2026-01-05T09:30:00Z", "viewer", "claire", true},
                            lesson("Les volcans")};
    const SiteDesign bare{{5, "", 1, "", std::nullopt, std::nullopt, std::nullopt}, Scenario::blank()};
    for (const SiteDesign &design : {shared, bare})
        EXPECT_EQ(SiteDesign::fromJSON(JSON::parse(JSON::compact(design.toJSON()))), design);
    // A summary has no document, so it must not be read as a whole design.
    EXPECT_FALSE(SiteDesign::fromJSON(SiteDesignSummary(shared).toJSON()));
    // An explicit null is read like an absent member, and an empty title or date is accepted.
    EXPECT_EQ(SiteDesignSummary::fromJSON(json(R"({"id": 1, "title": "", "revision": 1, "updatedAt": "",
                                                   "role": null, "owner": null, "shared": null})")),
              (SiteDesignSummary{1, "", 1, "", std::nullopt, std::nullopt, std::nullopt}));
}
