#pragma once

#include "platform/Browser.h"
#include "platform/Clock.h"
#include "support/LoopbackServer.h"

#include <QMap>

/// What a stand-in site issues.
struct StandInSiteOptions
{
    QString accessPrefix = "tsa_";
    QString refreshPrefix = "tsr_";
    /// In seconds.
    int accessLifetime = 900;
    int refreshLifetime = 30 * 24 * 3600;
};

/// The account site of docs/site-api.md on a loopback server, over HTTPS only: its OAuth sign-in with PKCE and
/// rotating refresh tokens, and its API with revisions, roles and presence, and its public search. It is written from
/// that page alone, not from the application's client, so that the two check each other. The client trusts it once the
/// server `beTrusted()`; it answers nothing over plain HTTP.
class StandInSite
{
public:
    using Options = StandInSiteOptions;

    struct User
    {
        qint64 id = 0;
        QString username;
        QString email;
    };

    struct Tokens
    {
        QString access;
        QString refresh;
    };

    struct Design
    {
        qint64 id = 0;
        qint64 ownerID = 0;
        QString title;
        qint64 revision = 1;
        QDateTime updatedAt;
        JSONObject document;
        /// The collaborators in the order they were invited, with their roles.
        QList<std::pair<qint64, QString>> collaborators;
        QString localID;
    };

    /// What happens to a request that reaches the site.
    enum class Fate {
        Answered,
        /// The connection closes before the site reads it: nothing changes.
        LostOnTheWay,
        /// The site acts on it, then the connection closes before the answer.
        AnswerLost,
        /// Nothing is read and nothing is answered: the connection waits in `unanswered` until the client hangs up.
        Unanswered,
    };

    explicit StandInSite(LoopbackServer &server, Clock clock = {}, Options options = {});

    /// "https://127.0.0.1:" and the port.
    [[nodiscard]] QUrl issuer() const;
    [[nodiscard]] QUrl apiBase() const;
    [[nodiscard]] const Options &options() const { return m_options; }

    qint64 addUser(const QString &username, const QString &email);
    [[nodiscard]] const QList<User> &users() const { return m_users; }

    /// A browser whose teacher signs in as `username` on the site's page and agrees, or refuses when it is empty.
    /// It follows the site's redirect to the application over real connections.
    [[nodiscard]] Browser::Opener browser(const QString &username);

    /// Tokens of a sign-in, as the token endpoint would give them, without the browser.
    Tokens signIn(qint64 userID);

    [[nodiscard]] const QMap<qint64, Design> &designs() const { return m_designs; }

    /// A page that the public search may find. `url` and `category` are sent as they stand.
    struct Page
    {
        QString title;
        QString url;
        QString category;
        QString excerpt;
    };

    /// What the search looks in, in the order of its answers.
    QList<Page> searchablePages;

    /// While true, the answers of the search wait in `heldSearches` until `releaseSearch` sends them.
    bool holdsSearches = false;
    struct HeldSearch
    {
        QString query;
        LoopbackServer::Reply reply;
        int status = 200;
        QByteArray body;
        QByteArray headerLines;
    };
    QList<HeldSearch> heldSearches;
    void releaseSearch(qsizetype index);

    /// Asked of each request; by default each is answered.
    std::function<Fate(const LoopbackServer::Request &)> fate;

    QList<LoopbackServer::Reply> unanswered;

    QList<QUrl> openedPages;
    QStringList revokedTokens;
    int refreshCount = 0;

    /// What the site sends back.
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray headerLines;
    };

private:
    struct Token
    {
        qint64 userID = 0;
        QDateTime expiresAt;
        /// The sign-in that the token comes from.
        int grant = 0;
    };

    struct Code
    {
        qint64 userID = 0;
        QString redirectURI;
        QString challenge;
        QDateTime expiresAt;
    };

    struct Presence
    {
        qint64 design = 0;
        QString client;
        qint64 userID = 0;
        std::optional<QString> focus;
        QDateTime seenAt;
    };

    /// Who may do what with a design.
    enum class Access { Read, Write, Own };

    using Handler = std::function<Answer(const LoopbackServer::Request &)>;
    using APIHandler = std::function<Answer(const User &, const JSONObject &)>;
    using AccountHandler = Answer (StandInSite::*)(const User &, const JSONObject &);
    using DesignHandler = Answer (StandInSite::*)(const User &, Design &, const JSONObject &);

    void serve(const QString &path, Handler handler);
    [[nodiscard]] Answer api(const LoopbackServer::Request &request, const QByteArray &method,
                             const APIHandler &handler);
    [[nodiscard]] APIHandler on(AccountHandler handler);
    /// Runs the handler on the design whose id the input holds under `key`, when the user may reach it so.
    [[nodiscard]] APIHandler on(const QString &key, Access access, DesignHandler handler);

    Answer authorize(const LoopbackServer::Request &request);
    Answer token(const LoopbackServer::Request &request);
    Answer revoke(const LoopbackServer::Request &request);

    Answer me(const User &user, const JSONObject &);
    Answer listDesigns(const User &user, const JSONObject &);
    Answer create(const User &user, const JSONObject &body);
    Answer download(const User &user, Design &design, const JSONObject &);
    Answer save(const User &user, Design &design, const JSONObject &body);
    Answer remove(const User &user, Design &design, const JSONObject &body);
    Answer listCollaborators(const User &user, Design &design, const JSONObject &);
    Answer invite(const User &user, Design &design, const JSONObject &body);
    Answer changeRole(const User &user, Design &design, const JSONObject &body);
    Answer removeCollaborator(const User &user, Design &design, const JSONObject &body);
    Answer presence(const User &user, Design &design, const JSONObject &body);
    Answer search(const LoopbackServer::Request &request) const;

    [[nodiscard]] Tokens issue(qint64 userID, int grant);
    [[nodiscard]] const User *bearer(const LoopbackServer::Request &request) const;
    [[nodiscard]] const User *user(qint64 id) const;
    [[nodiscard]] std::optional<QString> roleOf(const Design &design, qint64 userID) const;
    [[nodiscard]] JSONObject summary(const Design &design, qint64 userID) const;
    [[nodiscard]] JSONObject collaborator(qint64 userID, const QString &role) const;
    void endPresence(qint64 design, std::optional<qint64> userID);
    [[nodiscard]] QDateTime now() const { return m_clock(); }
    [[nodiscard]] Answer tokenAnswer(const Tokens &tokens) const;

    LoopbackServer &m_server;
    Clock m_clock;
    Options m_options;
    QList<User> m_users;
    QHash<QString, Code> m_codes;
    QHash<QString, Token> m_accessTokens;
    QHash<QString, Token> m_refreshTokens;
    QMap<qint64, Design> m_designs;
    QList<Presence> m_presences;
    qint64 m_nextDesign = 1;
    int m_grantCount = 0;
};
