#include "platform/BoundedResponse.h"

#include "support/LoopbackServer.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

using namespace std::chrono_literals;

namespace {

/// The status and the body, or the message of the failure.
QCoro::Task<QString> outcome(QUrl url, std::chrono::milliseconds time)
{
    static auto *network = new QNetworkAccessManager(qApp);
    try {
        const BoundedResponse::Answer answer =
            co_await BoundedResponse::data(*network, QNetworkRequest(url), {5, time});
        co_return QString::number(answer.status) + ' ' + answer.body;
    } catch (const UserError &error) {
        co_return error.message();
    }
}

QString get(const QUrl &url, std::chrono::milliseconds time = 30s)
{
    return QCoro::waitFor(outcome(url, time));
}

}

TEST(BoundedResponse, GivesAnyStatusWithinTheLimitAndFollowsNoRedirect)
{
    LoopbackServer server;
    server.beTrusted();
    server.answer("/exact", 200, "12345");
    server.answer("/absent", 404, "non");
    server.answer("/moved", 302, "", "Location: /elsewhere\r\n");
    EXPECT_EQ(get(server.url("/exact")), "200 12345");
    EXPECT_EQ(get(server.url("/absent")), "404 non");
    EXPECT_EQ(get(server.url("/moved")), "302 ");
    EXPECT_FALSE(server.requestedPaths().contains("/elsewhere"));
}

TEST(BoundedResponse, RefusesAnOversizedASilentAndACutAnswer)
{
    LoopbackServer server;
    server.beTrusted();
    server.answer("/long", 200, "123456");
    server.answer("/cut", 200, "12", "Content-Length: 4\r\n");
    EXPECT_EQ(get(server.url("/long")), "La réponse du serveur est trop volumineuse.");
    EXPECT_EQ(get(server.url("/silent"), 100ms), "Le serveur met trop de temps à répondre.");
    EXPECT_EQ(get(server.url("/cut")), "Le serveur est injoignable. Vérifiez votre connexion.");
}

TEST(BoundedResponse, SendsNothingToAServerThatItCannotVerify)
{
    LoopbackServer server;
    server.answer("/", 200, "");
    EXPECT_EQ(get(server.url("/")), "La connexion sécurisée au serveur n’a pas pu être vérifiée.");
    EXPECT_TRUE(server.requestedPaths().isEmpty());
}
