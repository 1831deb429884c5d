/*
 * Runs AIClient with the ChatGPT provider against a loopback HTTP server and checks the request
 * that goes out as well as the text or failure that comes back. Most cases sit in tables, where
 * one expected string covers both outcomes because a failure starts with "! ". Sign-in and quota
 * messages are taken from OAuthServiceError, so those rows check which status gets chosen, not its
 * wording. Where a test has to act while the stream is open, the server's handler hands the reply
 * out through an optional.
 */
#include "ClientTesting.h"
#include "ai/clients/OAuthServiceError.h"
#include "platform/Wakeup.h"
#include "support/LoopbackServer.h"

namespace {

const QByteArray eventStream = "Content-Type: TEXT/EVENT-STREAM; charset=utf-8\r\n";
const QByteArray completed = "data: {\"type\":\"response.completed\"}\n\n";
// This fragment has no outer braces, so it fits inside both an event and a plain body. The empty
// item and the part of type "x" must be passed over, which leaves "a" and "b", joined as "ab".
const QByteArray output =
    R"("output":[{},{"content":[{"type":"output_text","text":"a"},{"type":"x","text":"?"},{"type":"output_text","text":"b"}]}])";
const QString incomplete = "! La réponse ChatGPT est incomplète. Aucune proposition n’a été appliquée.";
const AIConfiguration chatGPT = configurationOf(AIProvider::ChatGPT);

QByteArray delta(const QByteArray &text)
{
    // Here there is no space after the colon and lines end in CRLF, while `completed` has the
    // space and bare line feeds, so both framings get read. The text goes in unescaped and must
    // already be valid inside a JSON string.
    return R"(data:{"type":"response.output_text.delta","delta":")" + text + "\"}\r\n\r\n";
}

QString refusal(int status)
{
    return "! " + OAuthServiceError(status).message();
}

}

TEST(ChatGPTAPI, AssemblesAnAnswerSentByteByByteWithoutWaitingForTheServerToHangUp)
{
    LoopbackServer server;
    std::optional<LoopbackServer::Reply> stream;
    server.handle("/v1/responses", [&](auto, const LoopbackServer::Reply &reply) { stream = reply; });
    auto running = AIClient::generate("Système", "Demande", chatGPT, "jeton", server.session());
    runUntil([&] { return stream.has_value(); });
    stream->begin(200, eventStream);
    // Single bytes split "é" and the emoji across writes, so decoding each piece on its own would
    // spoil them. The stream is never closed here: the completed event alone must end the answer.
    for (const char byte : QByteArray(delta(" Élè") + delta("ve 🎓 ") + completed)) {
        stream->write(QByteArray(1, byte));
        resultOf(sleepFor(std::chrono::milliseconds(1)));
    }
    EXPECT_EQ(resultOf(std::move(running)), " Élève 🎓 ");

    const LoopbackServer::Request request = server.requests().at(0);
    EXPECT_EQ(request.method + ' ' + request.headers["host"], "POST api.openai.com");
    EXPECT_EQ(request.headers["authorization"], "Bearer jeton");
    EXPECT_EQ(request.headers["accept"], "text/event-stream");
    EXPECT_EQ(JSON::parse(request.body), json(R"({"model":"m","instructions":"Système","store":false,"stream":true,
        "input":[{"role":"user","content":"Demande"}]})"));
}

TEST(ChatGPTAPI, HangsUpOnACancelledStream)
{
    LoopbackServer server;
    std::optional<LoopbackServer::Reply> stream;
    server.handle("/v1/responses", [&](auto, const LoopbackServer::Reply &reply) {
        reply.begin(200, eventStream);
        reply.write(delta("a"));
        // Set after the write, so the wait below ends once a first delta is on its way.
        stream = reply;
    });
    std::stop_source source;
    auto running = AIClient::generate("", "", chatGPT, "jeton", server.session(), source.get_token());
    runUntil([&] { return stream.has_value(); });
    source.request_stop();
    EXPECT_EQ(failureOf(std::move(running)), "cancelled");
    // Failing the caller is not enough; the connection has to close as well, which may happen a
    // little later.
    runUntil([&] { return !stream->isOpen(); });
}

TEST(ChatGPTAPI, JudgesAStreamOfEvents)
{
    // In the first row two data lines join into an object without a type, so the event line
    // supplies it and the end of the body closes the event. Bytes after completion are ignored,
    // even an invalid one. A blank answer counts as incomplete, as does [DONE] without a completed
    // event. The last row carries 21,000,000 characters, over the 20,000,000 that the row before
    // exceeds by one, yet it expects the limit on the answer to be reported first.
    const std::pair<QByteArray, QString> cases[] = {
        {delta("a") + "event: response.completed \ndata: {\ndata: }", "a"},
        {": ping\n\n" + delta("a") + completed + "data: \xFF\n\n", "a"},
        {R"(data: {"type":"response.completed","response":{)" + output + "}}\n\n", "ab"},
        {delta("a") + "data: [DONE]\n\n", incomplete},
        {delta(" \\n") + completed, incomplete},
        {R"(data: {"type":"response.incomplete"})",
         "! ChatGPT a interrompu la proposition. Réessayez avec une demande plus courte."},
        {R"(data: {"type":"response.failed","response":{"error":{"code":"token_expired"}}})", refusal(401)},
        {R"(data: {"type":"error","code":"subscription_sharing_usage_unavailable"})", refusal(429)},
        {"data: []\n\n", "! Le flux ChatGPT est invalide."},
        {"data: \xFF\n", "! Le flux ChatGPT n’est pas encodé correctement."},
        {QByteArray(20'000'001, ':'), "! Le flux ChatGPT est trop volumineux."},
        {delta(QByteArray(7'000'000, 'a')).repeated(3), "! La proposition ChatGPT est trop volumineuse."},
    };
    LoopbackServer server;
    for (const auto &[stream, expected] : cases) {
        server.answer("/v1/responses", 200, stream, eventStream);
        EXPECT_EQ(generated(chatGPT, server.session()), expected) << stream.left(100).constData();
    }
}

TEST(ChatGPTAPI, JudgesAPlainAnswer)
{
    // The first and third bodies differ by the "object" member, without which a completed status
    // is not believed. Events are recognised in the second row although no header announces them.
    // A 400 carrying invalid_grant is treated as a 401, and the 302 is reported, not followed.
    const std::tuple<int, QByteArray, QString> cases[] = {
        {200, R"({"object":"response","status":"completed",)" + output + "}", "ab"},
        {200, "\n" + delta("a") + completed, "a"},
        {200, R"({"status":"completed",)" + output + "}", incomplete},
        {200, R"({"status":"failed"})", refusal(200)},
        {400, R"({"error":{"code":"invalid_grant"}})", refusal(401)},
        {500, "<html>", refusal(500)},
        {302, "", refusal(302)},
        {200, "<html>", "! ChatGPT a renvoyé une réponse illisible (HTTP 200)."},
        {200, QByteArray(20'000'001, ' '), "! La réponse ChatGPT est trop volumineuse."},
    };
    LoopbackServer server;
    for (const auto &[status, body, expected] : cases) {
        server.answer("/v1/responses", status, body, "Location: /elsewhere\r\n");
        EXPECT_EQ(generated(chatGPT, server.session()).section(" Réessayez ;", 0, 0), expected);
    }
    // The body really is 21 bytes long, so the failure comes from unpacking it and not from a
    // short read.
    server.answer("/v1/responses", 200, "not compressed at all", "Content-Encoding: gzip\r\nContent-Length: 21\r\n");
    EXPECT_EQ(generated(chatGPT, server.session()), "! Réponse ChatGPT invalide.");
}

TEST(ChatGPTAPI, ListsTheVisibleModelsInTheServicesOrder)
{
    LoopbackServer server;
    const auto models = [&] { return AIClient::models(chatGPT, "jeton", server.session()); };
    // A hidden entry does not use up its slug: "a" is listed thanks to its later, visible entry.
    // Of the two visible "z" entries the first wins and keeps its display name, and the empty slug
    // is dropped.
    server.answer("/v1/models", 200, R"({"models":[
        {"slug":"a","visibility":"hide"}, {"slug":"z","visibility":"list","display_name":"Zed"},
        {"slug":"","visibility":"list"}, {"slug":"z","visibility":"list"}, {"slug":"a","visibility":"list"}]})");
    EXPECT_EQ(resultOf(models()), (QList<AIModel>{{"z", {}, "Zed"}, {"a"}}));
    EXPECT_EQ(server.requests().last().headers["authorization"], "Bearer jeton");

    server.answer("/v1/models", 200, R"({"data":[]})");
    EXPECT_EQ(failureOf(models()), "ChatGPT n’a pas renvoyé les modèles disponibles pour ce compte.");
    // The error is a bare string here and an object with a code in the plain answers; both must
    // lead to the 401 message.
    server.answer("/v1/models", 400, R"({"error":"invalid_grant"})");
    EXPECT_EQ("! " + failureOf(models()), refusal(401));
}
