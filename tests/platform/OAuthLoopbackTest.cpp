/*
 * Drives the loopback receiver of a sign-in redirect over real TCP connections, then checks the
 * helpers that encode and read OAuth parameters. A Visitor connects to the address that start()
 * returns, sends raw bytes and reads until the receiver hangs up; answerTo does all of this for
 * one request. Both ends live in this process, so the helpers keep the event loop turning while
 * they wait. Callbacks are then awaited as tasks, whose value or failure the tests compare.
 */
#include "platform/OAuthLoopback.h"

#include "platform/OAuth.h"
#include "support/Awaiting.h"
#include "support/Testing.h"

#include <QTcpSocket>

using namespace std::chrono_literals;

namespace {

// The first limit bounds the wait for a callback, the second the life of one connection. Ten
// minutes each keeps both out of the tests that are about something else.
constexpr OAuthLoopback::Timeouts patient{10min, 10min};

class Visitor
{
public:
    explicit Visitor(const QUrl &receiver)
    {
        m_socket.connectToHost(receiver.host(), quint16(receiver.port()));
        // A refused connection ends this wait as well, so a Visitor can be built on a receiver
        // that has stopped; isGone() then tells the two outcomes apart.
        runUntil([this] { return m_socket.state() == QTcpSocket::ConnectedState || isGone(); });
    }

    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
        // Lets the receiver read this piece before the next one is written, which matters when a
        // request is sent in two parts.
        QCoreApplication::processEvents();
    }

    /// All that the receiver says before it hangs up.
    QByteArray answer()
    {
        runUntil([this] { return isGone(); });
        return m_socket.isOpen() ? m_socket.readAll() : QByteArray();
    }

    [[nodiscard]] bool isGone() const { return m_socket.state() == QTcpSocket::UnconnectedState; }

private:
    QTcpSocket m_socket;
};

QByteArray answerTo(const QUrl &receiver, const QByteArray &request)
{
    Visitor visitor(receiver);
    visitor.send(request);
    return visitor.answer();
}

}

TEST(OAuthLoopback, AcceptsOneCallbackAndHoldsIt)
{
    OAuthLoopback receiver(patient);
    const QUrl uri = receiver.start();
    // Both visitors connect before the callback arrives, because the receiver takes no new
    // connection afterwards. The second can therefore still be told 409, while the Visitor built
    // later finds nobody.
    Visitor first(uri);
    Visitor second(uri);
    ASSERT_TRUE(answerTo(uri, "GET /favicon.ico HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 404 Not Found\r\n"));

    // The head is cut between a carriage return and its line feed, so its end has to be found
    // across two reads. The doubled space after GET is accepted too.
    first.send("GET  /auth/callback?code=a%2Bb&state=s HTTP/1.1\r\nHost: evil.example\r");
    first.send("\n\r\n");
    // The length counts UTF-8 bytes: the sentence has 72 characters, and ç and à take two bytes
    // each, which makes 74.
    EXPECT_EQ(first.answer(),
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nCache-Control: no-store\r\n"
              "Referrer-Policy: no-referrer\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n"
              "Content-Length: 74\r\n\r\n"
              "Retour reçu. Vous pouvez revenir à Trevalune pour terminer la connexion.");
    second.send("GET /auth/callback?code=late HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(second.answer().startsWith("HTTP/1.1 409 Conflict\r\n"));
    EXPECT_TRUE(Visitor(uri).isGone());

    receiver.stop();
    // Nobody was waiting when the callback came, and the receiver has stopped since, yet the
    // address is still handed over, with %2B left encoded.
    EXPECT_EQ(resultOf(receiver.waitForCallback()).toString(QUrl::FullyEncoded),
              "http://127.0.0.1:" + QString::number(uri.port()) + "/auth/callback?code=a%2Bb&state=s");
}

TEST(OAuthLoopback, KeepsListeningAfterWhatIsNoCallback)
{
    OAuthLoopback receiver(patient);
    const QUrl uri = receiver.start();
    const QCoro::Task<QUrl> callback = receiver.waitForCallback();
    // In turn: no query, a method other than GET, no third word on the request line, and a path
    // with a slash too many.
    for (const QByteArray line : {"GET /auth/callback HTTP/1.1", "POST /auth/callback?a=b HTTP/1.1",
                                  "GET /auth/callback?a=b", "GET /auth/callback/?a=b HTTP/1.1"})
        EXPECT_TRUE(answerTo(uri, line + "\r\n\r\n").endsWith("\r\n\r\nRetour non reconnu.")) << line.constData();
    // An endless line is cut off without a word, unlike the refusals above, which carry a text.
    EXPECT_EQ(answerTo(uri, QByteArray(16'385, 'a')), "");
    EXPECT_FALSE(callback.isReady());

    // The third word must be there but need not name HTTP.
    EXPECT_TRUE(answerTo(uri, "GET /auth/callback?a=b FOO\r\n\r\n").startsWith("HTTP/1.1 200"));
    runUntil([&] { return callback.isReady(); });
}

TEST(OAuthLoopback, BoundsItsConnections)
{
    OAuthLoopback crowded(patient);
    const QUrl uri = crowded.start();
    // A Visitor holds a socket, which can be neither copied nor moved; a list builds each one in
    // place and leaves it there.
    std::list<Visitor> idle;
    while (idle.size() < 8)
        idle.emplace_back(uri);
    EXPECT_EQ(Visitor(uri).answer(), "");
    EXPECT_TRUE(std::ranges::none_of(idle, &Visitor::isGone));

    OAuthLoopback impatient({10min, 20ms});
    // The blank line that ends the head never comes, so the 20 ms limit on the connection closes
    // it unanswered.
    EXPECT_EQ(answerTo(impatient.start(), "GET /auth/callback?a=b HTTP/1.1\r\n"), "");
}

TEST(OAuthLoopback, EndsByExpiryCancellationOrDestruction)
{
    OAuthLoopback expiring({20ms, 10min});
    (void)expiring.start();
    EXPECT_EQ(failureOf(expiring.waitForCallback()), "La connexion a expiré. Recommencez.");

    OAuthLoopback cancelled;
    const QUrl uri = cancelled.start();
    std::stop_source stop;
    QCoro::Task<QUrl> waiting = cancelled.waitForCallback(stop.get_token());
    stop.request_stop();
    EXPECT_EQ(failureOf(std::move(waiting)), "cancelled");
    // Cancelling the wait also closes the port, not just the task.
    EXPECT_TRUE(Visitor(uri).isGone());

    auto destroyed = std::make_unique<OAuthLoopback>();
    Visitor visitor(destroyed->start());
    waiting = destroyed->waitForCallback();
    destroyed.reset();
    EXPECT_EQ(failureOf(std::move(waiting)), "cancelled");
}

TEST(OAuth, DerivesTheChallengeOfRFC7636)
{
    EXPECT_EQ(OAuth::challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    // 43 characters are what 32 bytes take in unpadded URL-safe Base64: 256 bits at 6 per
    // character, rounded up.
    EXPECT_TRUE(OAuth::randomValue().contains(QRegularExpression("^[A-Za-z0-9_-]{43}$")));
    EXPECT_NE(OAuth::randomValue(), OAuth::randomValue());
}

TEST(OAuth, KeepsParametersIntactBothWays)
{
    const QByteArray query = OAuth::encoded({{"a", "1+1 = é&%41"}, {"uri", "http://h/?x"}});
    // The percent sign is itself encoded, so a literal %41 travels as %2541 and does not come back
    // as A.
    EXPECT_EQ(query, "a=1%2B1%20%3D%20%C3%A9%26%2541&uri=http://h/?x");
    const OAuth::ReceivedParameters expected{{"a", "1+1 = é&%41"}, {"uri", "http://h/?x"}, {"bare", std::nullopt}};
    EXPECT_EQ(OAuth::parameters(QUrl("http://h/?" + query + "&bare")), expected);
    // Names are compared once decoded: st%61te is state again, and a repeated name makes the whole
    // query unreadable.
    EXPECT_FALSE(OAuth::parameters(QUrl("http://h/?state=1&st%61te=1")));
}
