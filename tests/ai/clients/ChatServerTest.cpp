/*
 * Checks how AIClient talks to chat servers, hosted or on this computer: the request sent to each
 * kind, how answers are put together from events, JSON lines or a single body, and how failures
 * are worded. The fixture's server stands in for the providers' hosts through its session
 * configuration, and the recorded requests still show the host that was meant. Tables give a reply
 * and the expected string, with "! " before a failure. Cancellation and split characters need a
 * reply that stays open, which the handler passes out through an optional.
 */
#include "ClientTesting.h"
#include "ai/clients/ChatFailures.h"
#include "platform/Wakeup.h"
#include "support/LoopbackServer.h"

using namespace std::chrono_literals;

namespace {

const QByteArray eventStream = "Content-Type: Text/Event-Stream; charset=utf-8\r\n";
const QString incomplete = "! La réponse du modèle est incomplète. Réessayez.";
const QString runaway = "! Le modèle s’est emballé sans terminer sa réponse. Réessayez ou choisissez un autre modèle.";
const QString tooLong =
    "! La réponse dépasse la capacité du modèle. Demandez une modification plus courte ou choisissez un autre modèle.";

// Without a reason the event leaves the answer open, while event("b", "stop") finishes it. The
// piece goes through the JSON writer, so it may hold line breaks and quotes.
QByteArray event(const QString &piece, const JSONValue &reason = {})
{
    const JSONObject choice{{"delta", JSONObject{{"content", piece}}}, {"finish_reason", reason}};
    return "data: " + JSON::compact(JSONObject{{"choices", JSONArray{choice}}}) + "\r\n\r\n";
}

// GoogleTest builds a new fixture for each test, so replies and recorded requests do not carry
// over from one to the next.
class ChatServerTest : public testing::Test
{
protected:
    QString generate(AIProvider provider, const QString &key = {})
    {
        return generated(configurationOf(provider), server.session(), key);
    }

    QCoro::Task<QList<AIModel>> models(AIProvider provider)
    {
        return AIClient::models(configurationOf(provider), "clé", server.session());
    }

    /// The method, the host and the path, the credential, and the body.
    JSONValue lastRequest()
    {
        const LoopbackServer::Request request = server.requests().last();
        EXPECT_EQ(request.headers["content-type"], "application/json");
        // An absent credential reads as "none", which keeps it apart from a header that is sent
        // but empty.
        return JSONArray{QString(request.method + ' ' + request.headers["host"] + request.target),
                         QString(request.headers.value("authorization", "none")), JSON::parse(request.body)};
    }

    LoopbackServer server;
};

}

TEST_F(ChatServerTest, SendsEachProviderItsOwnRequest)
{
    // Both OpenAI and LM Studio get this body. The think block stays in the first answer and is
    // removed from the second, which also shows that a request for a stream accepts a plain reply.
    server.answer("/v1/chat/completions", 200, R"({"choices":[{"message":{"content":" <think>a</think>b"}}]})");
    // One JSON object per line, with a blank line between them and no line break after the last,
    // which must still be read.
    server.answer("/api/chat", 200,
                  "{\"message\":{\"content\":\"O\"}}\n\n{\"message\":{\"content\":\"K\"},\"done\":true}");
    // This tail closes the object and the array that the strings placed before it open.
    const QByteArray common =
        R"("model":"m","messages":[{"role":"system","content":"Système"},{"role":"user","content":"Demande"}]}])";

    EXPECT_EQ(generate(AIProvider::OpenAI, "sk-1"), " <think>a</think>b");
    EXPECT_EQ(lastRequest(),
              json(R"(["POST api.openai.com/v1/chat/completions","Bearer sk-1",{"stream":false,)" + common));

    EXPECT_EQ(generate(AIProvider::LMStudio), "b");
    EXPECT_EQ(lastRequest(),
              json(R"(["POST 127.0.0.1:1234/v1/chat/completions","none",{"stream":true,"max_tokens":12000,)" + common));

    EXPECT_EQ(generate(AIProvider::Ollama), "OK");
    EXPECT_EQ(lastRequest(), json(R"(["POST 127.0.0.1:11434/api/chat","none",
        {"stream":true,"format":"json","think":false,"options":{"num_predict":12000},)"
                                  + common));
}

TEST_F(ChatServerTest, JudgesAStreamOfEvents)
{
    const QString spaces(400, ' ');
    // Broken JSON between two events is skipped, and text after the stop is dropped, so the first
    // row gives "ab" and not "abc". [DONE] ends an answer that has text but cannot make one out of
    // nothing. A closing think tag split over two events is still recognised, whereas a block that
    // never closes is kept as text. 400 blanks pass when the stop arrives with them; without a
    // stop, those blanks followed by an empty piece and a line break count as a runaway model.
    const std::pair<QByteArray, QString> cases[] = {
        {": ping\n\n" + event("a") + "data: {\n\n" + event("b", "stop") + event("c"), "ab"},
        {event("a") + "data:\t[DONE] \n", "a"},
        {event("", "stop"), ""},
        {event("  <think>plan</th") + event("ink>\nOui ", "stop"), "\nOui"},
        {event("  <think>plan", "stop"), "  <think>plan"},
        {event(spaces) + event("a" + spaces, "stop"), spaces + "a" + spaces},
        {event("a" + spaces) + event("") + event("\n"), runaway},
        {event("a"), incomplete},
        {"data: [DONE]\n", incomplete},
        {event("a", "length"), tooLong},
        {"data: {\"error\":null}\n",
         "! LM Studio n’a pas pu terminer la réponse. Réessayez ou choisissez un autre modèle."},
    };
    for (const auto &[stream, expected] : cases) {
        server.answer("/v1/chat/completions", 200, stream, eventStream);
        EXPECT_EQ(generate(AIProvider::LMStudio), expected) << stream.constData();
    }
}

TEST_F(ChatServerTest, ReadsOllamaInEitherFraming)
{
    const QByteArray cutShort = R"({"message":{"content":"a"},"done":true,"done_reason":"length"})";
    // The same object is sent as a JSON line and then as an event. Neither ends in a line break,
    // so the end of the body must complete it, and the length reason must survive both readings.
    server.answer("/api/chat", 200, cutShort);
    EXPECT_EQ(generate(AIProvider::Ollama), tooLong);
    server.answer("/api/chat", 200, "data: " + cutShort, eventStream);
    EXPECT_EQ(generate(AIProvider::Ollama), tooLong);
}

TEST_F(ChatServerTest, ExplainsARefusedOrUnusableAnswer)
{
    // The redirect leads to a server that would answer properly. Following it would therefore show
    // twice: as "suivi" in the result and as a request recorded there.
    LoopbackServer elsewhere;
    elsewhere.answer("/v1/chat/completions", 200, R"({"choices":[{"message":{"content":"suivi"}}]})");
    const QByteArray redirect = "Location: " + elsewhere.plainURL("/v1/chat/completions").toEncoded() + "\r\n";
    // Empty content is a valid, empty answer, but an empty list of choices is a failure. The
    // Location header goes out with all the rows and matters for the 308.
    const std::tuple<int, QByteArray, QString> cases[] = {
        {200, R"({"choices":[{"message":{"content":""}}]})", ""},
        {200, R"({"choices":[]})", "! Le modèle n’a pas renvoyé de réponse."},
        {200, "<html>", "! La réponse IA est trop volumineuse ou invalide."},
        {200, QByteArray(20'000'001, ' '), "! La réponse du serveur est trop volumineuse."},
        {308, "", "! HTTP 308. Redirection refusée. Indiquez directement l’adresse finale."},
        {401, "", "! HTTP 401. Vérifiez votre clé API et les autorisations du modèle."},
        {429, "", "! HTTP 429. Quota ou limite de requêtes atteint. Réessayez plus tard."},
        {500, "", "! HTTP 500. Le serveur IA n’a pas pu traiter la demande."},
    };
    for (const auto &[status, body, expected] : cases) {
        server.answer("/v1/chat/completions", status, body, redirect);
        EXPECT_EQ(generate(AIProvider::Mistral), expected);
    }
    // One path per row means that no refusal, not even the 429 or the 500, made the client try
    // again.
    EXPECT_EQ(server.requestedPaths(), QStringList(std::size(cases), "/v1/chat/completions"));

    // Checked besides 308 because HTTP clients may turn a redirected POST into a GET on a 301,
    // while a 308 keeps the method.
    server.answer("/api/chat", 301, "", redirect);
    EXPECT_EQ(generate(AIProvider::Ollama), "! HTTP 301. Redirection refusée. Indiquez directement l’adresse finale.");
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST_F(ChatServerTest, TellsAServerOnThisComputerFromARemoteService)
{
    // The temporary server is destroyed at the end of this statement, which leaves a local address
    // where it no longer listens.
    const QUrl closed = LoopbackServer().plainURL("");
    EXPECT_EQ(generated({"ollama", closed.toString(), "m"}),
              "! Impossible de joindre le service. Ouvrez Ollama et démarrez son serveur, puis réessayez.");

    // The server accepts the request and hangs up without a reply, so the failure differs from a
    // refused connection. The advice is about the network because OpenAI is remote.
    server.handle("/v1/chat/completions", [](auto, const LoopbackServer::Reply &reply) { reply.close(); });
    EXPECT_EQ(generate(AIProvider::OpenAI),
              "! Impossible de joindre le service. Vérifiez votre connexion et l’adresse du service.");
    // The dropped request must not be sent a second time.
    EXPECT_EQ(server.requests().size(), 1);

    // Building the error directly avoids waiting for a real timeout.
    const TransportError timeout(TransportError::Kind::TimedOut);
    const auto advice = [&](AIProvider provider) {
        return ChatFailures::transportError(timeout, configurationOf(provider)).message();
    };
    EXPECT_TRUE(advice(AIProvider::Ollama).startsWith("Le modèle local met trop de temps"));
    EXPECT_TRUE(advice(AIProvider::OpenAI).startsWith("Le service met trop de temps"));
}

TEST_F(ChatServerTest, HangsUpOnACancelledStream)
{
    std::optional<LoopbackServer::Reply> stream;
    server.handle("/api/chat", [&](auto, const LoopbackServer::Reply &reply) {
        reply.begin(200);
        reply.write("{\"message\":{\"content\":\"a\"}}\n");
        stream = reply;
    });
    std::stop_source source;
    auto running =
        AIClient::generate("", "", configurationOf(AIProvider::Ollama), "", server.session(), source.get_token());
    // Waiting for the first line makes the stop arrive while an answer is being read, not while
    // the request is still on its way.
    runUntil([&] { return stream.has_value(); });
    source.request_stop();
    EXPECT_EQ(failureOf(std::move(running)), "cancelled");
    runUntil([&] { return !stream->isOpen(); });
}

TEST_F(ChatServerTest, JoinsAStreamCutInsideACharacter)
{
    std::optional<LoopbackServer::Reply> stream;
    server.handle("/api/chat", [&](auto, const LoopbackServer::Reply &reply) {
        reply.begin(200);
        // C3 is the first of the two bytes of "é" in UTF-8; its partner A9 opens the next write.
        reply.write("{\"message\":{\"content\":\"\xC3");
        stream = reply;
    });
    auto running = AIClient::generate("", "", configurationOf(AIProvider::Ollama), "", server.session());
    runUntil([&] { return stream.has_value(); });
    // The pause lets the first half be read on its own. Sent together, the two halves could arrive
    // as one piece and the test would prove nothing.
    resultOf(sleepFor(50ms));
    stream->write("\xA9t\xC3\xA9\"},\"done\":true}\n");
    EXPECT_EQ(resultOf(std::move(running)), "été");
}

TEST_F(ChatServerTest, ListsTheModelsThatConverseInNaturalOrder)
{
    // Identifiers are trimmed, so " gpt-9 " makes the next entry a duplicate, and the first one,
    // without a size, is kept. The empty and numeric identifiers are skipped without failing the
    // list. Neither gpt-mute entry is offered, although just the first one denies chat. Sorting
    // ignores case and compares numbers by value, which puts 9 before 10.
    server.answer("/v1/models", 200, R"({"data":[
        {"id":"GPT-10"}, {"id":" gpt-9 "}, {"id":"gpt-9","size":1}, {"id":""}, {"id":7}, {"id":"ft:a:o3-mini"},
        {"id":"gpt-4o-audio"}, {"id":"embedding"},
        {"id":"gpt-mute","capabilities":{"completion_chat":false}}, {"id":"gpt-mute"}]})");
    EXPECT_EQ(resultOf(models(AIProvider::OpenAI)), (QList<AIModel>{{"ft:a:o3-mini"}, {"gpt-9"}, {"GPT-10"}}));
    EXPECT_EQ(server.requests().last().method, "GET");
    EXPECT_EQ(server.requests().last().headers["authorization"], "Bearer clé");
    // The same reply gives five models instead of three, because the filter depends on the
    // provider.
    EXPECT_EQ(resultOf(models(AIProvider::Mistral)).size(), 5);

    // An entry that is not an object spoils the whole list, unlike the object with a numeric
    // identifier above, which was merely skipped.
    server.answer("/v1/models", 200, R"({"data":["a"]})");
    EXPECT_TRUE(failureOf(models(AIProvider::Mistral)).startsWith("Le service n’a pas renvoyé de liste de modèles."));
}

TEST_F(ChatServerTest, AsksOllamaWhatEachModelCanDo)
{
    server.answer("/api/tags", 200,
                  R"({"models":[{"name":"old"},{"name":"embed"},{"name":"chat","size":5000000000}]})");
    server.handle("/api/show", [](const LoopbackServer::Request &request, const LoopbackServer::Reply &reply) {
        // "old" has no entry here, so its reply names no abilities. It must still be listed,
        // whereas "embed", which states abilities without completion, is left out.
        const JSONValue abilities = json(R"({"chat":["tools","completion"],"embed":["embedding"]})");
        reply.sendJSON(200, JSONObject{{"capabilities", abilities[JSON::parse(request.body)["model"].toString()]}});
    });
    EXPECT_EQ(resultOf(models(AIProvider::Ollama)), (QList<AIModel>{{"chat", 5'000'000'000}, {"old"}}));
    // "chat" comes last in the tags, so the last request recorded is the one about it.
    EXPECT_EQ(lastRequest(), json(R"(["POST 127.0.0.1:11434/api/show","Bearer clé",{"model":"chat"}])"));

    // An error from the server is not taken for a model without stated abilities: it fails the
    // whole list.
    server.answer("/api/show", 404, "");
    EXPECT_TRUE(failureOf(models(AIProvider::Ollama)).startsWith("HTTP 404. Vérifiez l’adresse ou le modèle."));
}

TEST_F(ChatServerTest, TestsTheConnectionWithAShortQuestion)
{
    const auto check = [&] {
        return failureOf(AIClient::checkConnection(configurationOf(AIProvider::Ollama), "", server.session()));
    };
    server.answer("/api/chat", 200, R"({"message":{"content":"Bonjour"}})");
    EXPECT_EQ(check(), "");
    // Unlike a generation, the check asks for no stream, no JSON format and no token limit.
    EXPECT_EQ(lastRequest(), json(R"(["POST 127.0.0.1:11434/api/chat","none",{"model":"m","stream":false,"think":false,
        "messages":[{"role":"user","content":"Réponds uniquement par OK."}]}])"));

    // An answer made of blanks counts as no answer.
    server.answer("/api/chat", 200, R"({"message":{"content":" \n"}})");
    EXPECT_EQ(check(), "Le modèle n’a pas répondu. Vérifiez son nom ou choisissez un autre modèle.");
}
