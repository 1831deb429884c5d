/*
 * Runs requests against a loopback server, over TLS with `url` and in the clear with `plainURL`,
 * and compares the status and body or the message of the failure. Besides the outcome, many tests
 * count what the server received, because a silent retry or a followed redirect would give the
 * right answer and still be wrong. The last tests read an answer line by line under the same kind
 * of limit.
 */
#include "platform/BoundedResponse.h"

#include "support/Awaiting.h"
#include "support/LoopbackServer.h"
#include "support/Testing.h"

using namespace std::chrono_literals;
using Reply = LoopbackServer::Reply;

namespace {

// In bytes and inclusive: "12345" passes and "123456" is refused.
constexpr qint64 limit = 5;
const QString tooLarge = "La réponse du serveur est trop volumineuse.";
const QString tooSlow = "Le serveur met trop de temps à répondre.";
const QString unreachable = "Le serveur est injoignable. Vérifiez votre connexion.";

/// The status and the body, or the message of the failure.
QString outcome(const HTTPRequest &request)
{
    // Only a `UserError` becomes text; any other exception leaves this function and fails the
    // test.
    try {
        const HTTPResponse response = resultOf(BoundedResponse::data(request, {}, limit));
        return QString::number(response.status) + ' ' + response.body;
    } catch (const UserError &error) {
        return error.message();
    }
}

QString get(const QUrl &url)
{
    return outcome(HTTPRequest(url));
}

}

TEST(BoundedResponse, GivesAnyStatusWithinTheLimitAndFollowsNoRedirect)
{
    LoopbackServer server;
    server.beTrusted();
    // A 401 is handed over like any other status, with or without a challenge in its headers. "là"
    // is three bytes in UTF-8, so it stays within the limit.
    const std::tuple<int, QByteArray, QByteArray> answers[] = {
        {200, "12345", ""},
        {200, "", ""},
        {302, "là", "Location: /elsewhere\r\n"},
        {307, "", "Location: /elsewhere\r\n"},
        {400, "non", ""},
        {401, "qui", ""},
        {401, "qui", "WWW-Authenticate: Bearer\r\n"},
        {401, "qui", "WWW-Authenticate: Basic realm=\"a\"\r\nContent-Length: 3\r\n"},
        {503, "tard", ""},
    };
    for (const auto &[status, body, headerLines] : answers) {
        server.answer("/", status, body, headerLines);
        const QString expected = QString::number(status) + ' ' + body;
        EXPECT_EQ(get(server.url("/")), expected);
        EXPECT_EQ(outcome(HTTPRequest::postJSON(server.plainURL("/"), 1)), expected);
    }
    // Two requests for each answer, all for "/". A followed redirect would add "/elsewhere", and a
    // second attempt after a 401 would add another "/".
    EXPECT_EQ(server.requestedPaths(), QStringList(2 * std::size(answers), "/"));
}

TEST(BoundedResponse, RefusesAnOversizedAndACutAnswer)
{
    LoopbackServer server;
    server.answer("/long", 200, "123456");
    // Announces six bytes and sends none, so the refusal has to come from the header alone.
    server.handle("/announced", [](auto, const Reply &reply) { reply.begin(200, "Content-Length: 6\r\n"); });
    // Promises four bytes and sends two. A shortened body must be reported as a failure, not
    // passed off as complete.
    server.answer("/cut", 200, "12", "Content-Length: 4\r\n");
    EXPECT_EQ(get(server.plainURL("/long")), tooLarge);
    EXPECT_EQ(get(server.plainURL("/announced")), tooLarge);
    EXPECT_EQ(get(server.plainURL("/cut")), unreachable);
}

TEST(BoundedResponse, ReportsEitherTimeOut)
{
    LoopbackServer server;
    // Sends half of the promised body and then nothing more, so the time-out strikes after the
    // headers have arrived.
    server.handle("/stalled", [](auto, const Reply &reply) {
        reply.begin(200, "Content-Length: 4\r\n");
        reply.write("12");
    });
    for (const char *path : {"/silent", "/stalled"}) {
        // Pointers to members let the same request be tried with either time limit shortened, the
        // other keeping its default.
        for (const auto timeout : {&HTTPRequest::idleTimeout, &HTTPRequest::totalTimeout}) {
            HTTPRequest request(server.plainURL(path));
            request.*timeout = 50ms;
            EXPECT_EQ(outcome(request), tooSlow) << path;
        }
    }
}

TEST(BoundedResponse, SendsNothingToAServerThatItCannotVerify)
{
    LoopbackServer server;
    server.answer("/", 200, "");
    EXPECT_EQ(get(server.url("/")), "La connexion sécurisée au serveur n’a pas pu être vérifiée.");
    // The connection has to be given up during the handshake, before the request and its headers
    // are sent.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(BoundedResponse, TrustsOnlyInTheSessionThatNamesItACertificateOfItsOwn)
{
    LoopbackServer server;
    server.answer("/", 200, "oui");
    SessionConfiguration trusting;
    // The certificate is given to this session only, not to the whole process.
    trusting.trustedCertificates = QSslCertificate::fromData(server.certificate());
    const auto outcomeWith = [](const SessionConfiguration &session, const QUrl &url) {
        try {
            return QString(resultOf(BoundedResponse::data(HTTPRequest(url), session, limit)).body);
        } catch (const UserError &error) {
            return error.message();
        }
    };
    const QString refused = "La connexion sécurisée au serveur n’a pas pu être vérifiée.";
    EXPECT_EQ(outcomeWith(trusting, server.url("/")), "oui");
    // Comes after the successful request on purpose: neither the certificate nor the open
    // connection may serve a session that doesn't name it.
    EXPECT_EQ(outcomeWith({}, server.url("/")), refused);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(BoundedResponse, SendsAPostOnceEvenWhenTheServerHangsUp)
{
    for (const QByteArray &body : {QByteArray(), QByteArray("a=1"), QByteArray(3'000'000, 'x')}) {
        LoopbackServer server;
        server.beTrusted();
        // Hangs up without a word once the request is in, which is when an HTTP library may be
        // tempted to send it again.
        server.handle("/", [](auto, const Reply &reply) { reply.close(); });
        for (const QUrl &url : {server.plainURL("/"), server.url("/")})
            EXPECT_EQ(outcome(HTTPRequest::post(url, "text/plain", body)), unreachable);
        // One request for each of the two URLs. A repeated POST could do its work twice on the
        // server.
        ASSERT_EQ(server.requests().size(), 2) << body.size();
        EXPECT_TRUE(server.requests().last().body == body);
    }
}

// Whether an answer comes promptly enough to mislead Qt is the scheduler's choice, hence the many rounds.
TEST(BoundedResponse, ReadsOnceAPromptAnswerThatEndsByHangingUp)
{
    constexpr int rounds = 100;
    LoopbackServer server;
    server.answer("/", 200, "12");
    for (int round = 0; round < rounds; ++round) {
        EXPECT_EQ(get(server.plainURL("/")), "200 12");
        EXPECT_EQ(outcome(HTTPRequest::postJSON(server.plainURL("/"), 1)), "200 12");
    }
    // Two requests a round, so 200 in all; one more would mean that an answer was asked for twice.
    EXPECT_EQ(server.requests().size(), 2 * rounds);
}

TEST(BoundedResponse, KeepsNoCookieAndLetsNoValueStartAHeader)
{
    LoopbackServer server;
    server.answer("/", 200, "", "Set-Cookie: a=1\r\n");
    HTTPRequest request(server.plainURL("/"));
    // If the line break were sent as it is, the rest would become a header named "cookie". The
    // check below thus covers both this and the cookie set by the first answer.
    request.setBearer("key\r\ncookie: b=2");
    outcome(request);
    outcome(request);
    EXPECT_FALSE(server.requests().at(1).headers.contains("cookie"));
}

TEST(BoundedResponse, HangsUpWhenCancelled)
{
    LoopbackServer server;
    std::optional<Reply> reply;
    // Keeping the reply without using it leaves the request pending until it is cancelled.
    server.handle("/", [&](auto, const Reply &opened) { reply = opened; });
    std::stop_source source;
    const auto send = [&] {
        return BoundedResponse::data(HTTPRequest(server.plainURL("/")), {}, limit, source.get_token());
    };

    auto running = send();
    // Waits for the server to hold the request, so that the cancellation hits one under way.
    runUntil([&] { return reply.has_value(); });
    source.request_stop();
    EXPECT_EQ(failureOf(std::move(running)), "cancelled");
    // The server has to see the connection close, not just the caller get its error.
    runUntil([&] { return !reply->isOpen(); });

    // The token is already stopped, so this attempt fails without reaching the server and the
    // count stays at one.
    EXPECT_EQ(failureOf(send()), "cancelled");
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(BoundedResponse, GivesLinesAsTheyArriveEvenWhenCutInsideACharacter)
{
    LoopbackServer server;
    std::optional<Reply> reply;
    server.handle("/", [&](auto, const Reply &opened) {
        reply = opened;
        reply->begin(200);
        // Ends on the first of the two bytes of "é"; the second comes in the next write. A lone
        // carriage return neither ends a line nor stays in it, so the first line is "xy".
        reply->write("x\ry\r\n\xC3");
    });
    HTTPExchange exchange(HTTPRequest(server.plainURL("/")), {}, {});
    // The two writes are six bytes each, so the answer fills the limit of 12 exactly, line breaks
    // included.
    BoundedResponse::Lines lines(exchange, 12);
    EXPECT_EQ(resultOf(lines.next()), "xy");

    reply->write("\xA9\n\n\xFF\nc");
    reply->close();
    // An invalid byte becomes the replacement character, an empty line is kept, and the last line
    // counts even without a line break. Only then does `next` give `nullopt`.
    for (const char *expected : {"é", "", "\uFFFD", "c"})
        EXPECT_EQ(resultOf(lines.next()), expected);
    EXPECT_EQ(resultOf(lines.next()), std::nullopt);
}

TEST(BoundedResponse, BoundsAllTheLinesTogether)
{
    LoopbackServer server;
    server.answer("/", 200, "ab\ncd\n");
    HTTPExchange exchange(HTTPRequest(server.plainURL("/")), {}, {});
    // Each line would fit by itself, but with the line breaks they make six bytes against a limit
    // of five. The first is still given before the failure.
    BoundedResponse::Lines lines(exchange, limit);
    EXPECT_EQ(resultOf(lines.next()), "ab");
    EXPECT_EQ(failureOf(lines.next()), tooLarge);
}
