#include "ai/accounts/AccountsTesting.h"
#include "ai/clients/OAuthServiceError.h"
#include "core/Files.h"

#include <QDirIterator>

using enum ChatGPTAuth::Account;

namespace {

// Shared by two cases: a refresh that the service refuses, and an access token that runs out with
// no refresh token to replace it.
constexpr auto expired = "Votre connexion ChatGPT a expiré. Connectez-vous à nouveau.";

/// Every file in the test's folder and in the home of the process.
QByteArray everythingOnDisk(const QString &folder)
{
    QByteArray contents;
    for (const QString &root : {folder, QDir::homePath()}) {
        // Hidden is needed because settings often lie in dot files and dot folders, which the
        // iterator would otherwise pass over.
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            contents += Files::read(files.next());
    }
    return contents;
}

class ChatGPTAuthTest : public AccountsTest
{
protected:
    ChatGPTAuth &auth() { return ai->chatgpt; }

    // Expects the sign-in to fail, and returns its message for comparison.
    QString signInFailure(ChatGPTAuth::Account account = Saved)
    {
        return failureOf(auth().signIn(account, ChatGPTAuth::Consent::AsNeeded));
    }

    /// Asks for a token that has expired, and returns once the service has spent the refresh token.
    QCoro::Task<QString> startHeldRefresh(std::stop_token stop = {})
    {
        // A token lasts 3600 seconds here, so this step takes the current one to its end and makes
        // bearerToken() ask for another.
        now = now.addSecs(3600);
        service.holdsTokenAnswers = true;
        QCoro::Task<QString> token = auth().bearerToken(std::move(stop));
        // Without this wait, the caller could act before the request has reached the service, and
        // the old refresh token would not yet be spent.
        runUntil([this] { return !service.heldAnswers.isEmpty(); });
        return token;
    }
};

}

TEST_F(ChatGPTAuthTest, SignsInThroughTheBrowserAndStaysSignedIn)
{
    signIn();
    // Exactly three requests: discovery, the exchange of the code, then the keys that check the ID
    // token.
    EXPECT_EQ(server.requestedPaths(), QStringList({"/.well-known/openid-configuration", "/token", "/keys"}));
    // The loopback server answers, but the request must still name the real host.
    EXPECT_EQ(server.requests()[1].headers["host"], "auth.openai.com");
    EXPECT_EQ(auth().activeAccount(), (ChatGPTAccountInfo{"client-000001", "claire@college.example", true, true}));
    EXPECT_FALSE(auth().signingIn());
    EXPECT_FALSE(storedVault().pendingClientID);
    const QString hostID = service.asked("ext_agent_host_id");
    EXPECT_TRUE(hostID.contains(QRegularExpression("^urn:uuid:[0-9a-f-]{36}$")));
    // Copied out at once, because storedVault() decodes a new vault at each call and that
    // temporary is gone at the end of the statement.
    const ChatGPTCredential stored = *storedVault().selected();
    const QByteArray disk = everythingOnDisk(folder.path());
    // The host ID is meant to be on disk. Finding it also shows that the search reads the right
    // places, so that the absence of the tokens below means something.
    EXPECT_TRUE(disk.contains(hostID.toUtf8()));
    for (const QString &secret : {*stored.accessToken, *stored.refreshToken, *stored.idToken})
        EXPECT_FALSE(disk.contains(secret.toUtf8())) << qPrintable(secret);

    relaunch();
    // Still the first token: it was read back from the keyring, not asked for again.
    EXPECT_EQ(resultOf(auth().bearerToken()), "access-1");
    // Read before the next sign-in, which stores a new ID token over this one.
    const QString idToken = *storedVault().selected()->idToken;
    signIn();
    EXPECT_EQ(service.asked("client_id"), "client-000001");
    EXPECT_EQ(service.asked("id_token_hint"), idToken);
    EXPECT_EQ(service.asked("ext_agent_host_id"), hostID);
    EXPECT_EQ(auth().accounts().size(), 1);
}

TEST_F(ChatGPTAuthTest, RefusesAForgedIdentityAndReusesItsRegistration)
{
    // A copy, because service.issueIDToken is replaced below. A forger that called the member
    // would call itself without end.
    const auto genuine = service.issueIDToken;
    const auto withClaim = [&](const QString &key, const JSONValue &value) {
        // Captures by value: key and value refer to temporaries that are gone by the time the
        // service issues a token.
        return [=](JSONObject claims) {
            claims.set(key, value);
            return genuine(claims);
        };
    };
    const auto withHeader = [](const QString &key, const QString &value) {
        return [=](const JSONObject &claims) {
            JSONObject header = TokenSigner::usualHeader();
            header.set(key, value);
            return ChatGPTStandIn::signer().sign(claims, header);
        };
    };
    // Each forger spoils one thing and leaves the rest genuine: the signing key, the nonce, the
    // issuer (one slash too many), the audience, the expiry, the algorithm or the key ID. The
    // expiry equals the current time, which already counts as expired.
    const std::function<QString(JSONObject)> forgers[] = {
        [](const JSONObject &claims) { return TokenSigner().sign(claims); },
        [&](const JSONObject &claims) { return genuine(claims.without({"nonce"})); },
        withClaim("iss", "https://auth.openai.com/"),
        withClaim("aud", "client-000002"),
        withClaim("exp", double(now.toSecsSinceEpoch())),
        withHeader("alg", "none"),
        withHeader("kid", "key-2"),
    };
    for (const auto &forger : forgers) {
        service.issueIDToken = forger;
        EXPECT_EQ(signInFailure(), "L’identité ChatGPT n’a pas pu être vérifiée. Recommencez la connexion.");
        // No token is kept from a refused identity, but the client ID is, so the next attempt
        // reuses that registration. After seven refusals the genuine sign-in still ends up with
        // client-000001.
        EXPECT_EQ(storedVault(), (ChatGPTVault{.pendingClientID = "client-000001"}));
    }
    service.issueIDToken = genuine;
    signIn();
    EXPECT_EQ(auth().activeAccount()->id, "client-000001");
}

// The same account now answers with another subject. Both ways in must notice: a new sign-in for
// the saved account, and a refresh that the user doesn't see. Neither may change the stored vault.
TEST_F(ChatGPTAuthTest, NeverTakesAnotherPersonForTheSavedOne)
{
    signIn();
    const ChatGPTVault before = storedVault();
    service.subject = "paul";
    EXPECT_EQ(signInFailure(), "Ce compte ne correspond pas à la connexion choisie. Utilisez « Autre compte ».");
    now = now.addSecs(3600);
    EXPECT_EQ(failureOf(auth().bearerToken()), "L’identité du compte ChatGPT a changé. Reconnectez-vous.");
    EXPECT_EQ(storedVault(), before);
}

TEST_F(ChatGPTAuthTest, RunsOneSignInAtATimeAndCanGiveItUp)
{
    // Nobody answers the page, so the sign-in stays pending for as long as the test needs.
    service.teacherAnswers = false;
    std::stop_source stop;
    QCoro::Task<> waiting = auth().signIn(Saved, ChatGPTAuth::Consent::AsNeeded, stop.get_token());
    runUntil([this] { return !service.openedPages.isEmpty(); });
    // The second sign-in and the change of account are refused at once, and the first sign-in goes
    // on undisturbed.
    EXPECT_EQ(signInFailure(), "Une connexion ChatGPT est déjà en cours.");
    EXPECT_EQ(failureOf(auth().selectAccount("x")), "Attendez la fin de la connexion ChatGPT en cours.");
    EXPECT_TRUE(auth().signingIn());
    stop.request_stop();
    EXPECT_EQ(failureOf(std::move(waiting)), "cancelled");
    EXPECT_FALSE(auth().signingIn());
}

TEST_F(ChatGPTAuthTest, RefreshesInTheLastMinuteOnceForAllCallers)
{
    signIn();
    // With 61 seconds left the token is still handed out. One second later, with 60 left, it is
    // refreshed.
    now = now.addSecs(3600 - 61);
    EXPECT_EQ(resultOf(auth().bearerToken()), "access-1");
    now = now.addSecs(1);
    // Both calls start before either is awaited, so the second finds the refresh under way and
    // must share it. Two refreshes would spend the same refresh token twice.
    QCoro::Task<QString> first = auth().bearerToken();
    QCoro::Task<QString> second = auth().bearerToken();
    EXPECT_EQ(resultOf(std::move(first)), "access-2");
    EXPECT_EQ(resultOf(std::move(second)), "access-2");
    EXPECT_EQ(service.refreshCount, 1);

    now = now.addSecs(3600);
    // An answer with an empty scope and no refresh token. The call fails for want of the
    // permission, yet the access token is saved, and refresh-2 stays because nothing came to
    // replace it.
    server.answer("/token", 200, R"({"access_token": "bare", "token_type": "bearer", "expires_in": 99, "scope": ""})");
    EXPECT_EQ(failureOf(auth().bearerToken()),
              "L’utilisation de votre abonnement ChatGPT n’est pas autorisée. Reconnectez-vous pour l’activer.");
    EXPECT_EQ(storedVault().selected()->accessToken, "bare");
    EXPECT_EQ(storedVault().selected()->refreshToken, "refresh-2");
}

// By the time of the cancellation the service has spent refresh-1, so refresh-2 is the one token
// that can keep the account connected. The caller gets "cancelled", but the answer must still be
// stored.
TEST_F(ChatGPTAuthTest, KeepsTheRotatedTokenOfACancelledRefresh)
{
    signIn();
    std::stop_source stop;
    QCoro::Task<QString> token = startHeldRefresh(stop.get_token());
    stop.request_stop();
    service.release();
    EXPECT_EQ(failureOf(std::move(token)), "cancelled");
    EXPECT_EQ(storedVault().selected()->refreshToken, "refresh-2");
}

TEST_F(ChatGPTAuthTest, KeepsTheRotatedTokenWhenTheOldOnesAreRefusedDuringItsRefresh)
{
    signIn();
    QCoro::Task<QString> token = startHeldRefresh();
    // The 401 concerns the tokens in use before the refresh. It disconnects the account, and the
    // new tokens that arrive afterwards connect it again.
    auth().handleAPIError(OAuthServiceError(401), "client-000001");
    runUntil([this] { return !auth().activeAccount()->connected; });
    service.release();
    EXPECT_EQ(resultOf(std::move(token)), "access-2");
    EXPECT_EQ(storedVault().selected()->refreshToken, "refresh-2");
}

TEST_F(ChatGPTAuthTest, KeepsTheRotatedTokenInMemoryWhenTheKeyringRefusesIt)
{
    signIn();
    QCoro::Task<QString> token = startHeldRefresh();
    // Set only now, since the sign-in above had to be able to write.
    keyring.refusesWrites = true;
    service.release();
    EXPECT_TRUE(failureOf(std::move(token)).startsWith("Enregistrement dans le Trousseau impossible ("));
    // The first caller hears of the failed write, but the next one gets access-2 from memory. The
    // refresh count stays at 1, as asking again with the spent refresh-1 could not work.
    EXPECT_EQ(resultOf(auth().bearerToken()), "access-2");
    EXPECT_EQ(service.refreshCount, 1);
}

// The two sign-ins use up refresh-1 and refresh-2, so the refresh of the second account yields
// refresh-3. It must go to client-000002, the account it was asked for, although client-000001 is
// selected by the time it arrives.
TEST_F(ChatGPTAuthTest, KeepsTheRotatedTokenOfAnAccountLeftDuringItsRefresh)
{
    signIn();
    signIn(Another);
    QCoro::Task<QString> token = startHeldRefresh();
    resultOf(auth().selectAccount("client-000001"));
    service.release();
    EXPECT_EQ(failureOf(std::move(token)), "cancelled");
    EXPECT_EQ(storedVault().selectedClientID, "client-000001");
    EXPECT_EQ(storedVault().registration("client-000002")->refreshToken, "refresh-3");
}

TEST_F(ChatGPTAuthTest, DropsTokensOnlyWhenTheServiceDisownsThem)
{
    signIn();
    // Neither call may drop the tokens: a 403 does not disown them, and the 401 names another
    // client. The refresh that follows succeeds, which proves that the refresh token is still
    // there.
    auth().handleAPIError(OAuthServiceError(403), std::nullopt);
    auth().handleAPIError(OAuthServiceError(401), "another-client");
    now = now.addSecs(3600);
    EXPECT_EQ(resultOf(auth().bearerToken()), "access-2");
    auth().handleAPIError(OAuthServiceError(401), "client-000001");
    runUntil([this] { return !auth().activeAccount()->connected; });

    signIn();
    now = now.addSecs(3600);
    // The service now refuses the refresh itself. The first call reports the expiry and drops the
    // refresh token, so the second finds nothing to use and asks the user to connect.
    service.validRefreshTokens.clear();
    EXPECT_EQ(failureOf(auth().bearerToken()), expired);
    EXPECT_FALSE(storedVault().selected()->refreshToken);
    EXPECT_EQ(failureOf(auth().bearerToken()),
              "Connectez ChatGPT et autorisez l’utilisation de votre abonnement dans les réglages.");

    signIn();
    // Edits the stored vault directly. The relaunch is what makes the change count, because a
    // running instance keeps its own copy in memory.
    ChatGPTVault withoutRefreshToken = storedVault();
    withoutRefreshToken.registrations.last().refreshToken.reset();
    secret("chatgpt.oauth.registrations") = withoutRefreshToken.encode();
    relaunch();
    now = now.addSecs(3600);
    const int refreshes = service.refreshCount;
    EXPECT_EQ(failureOf(auth().bearerToken()), expired);
    EXPECT_FALSE(storedVault().selected()->accessToken);
    // With no refresh token there is nothing to send, so the expiry is reported without a request.
    EXPECT_EQ(service.refreshCount, refreshes);
}

TEST_F(ChatGPTAuthTest, SignsOutByRevokingTheNewestToken)
{
    signIn();
    QCoro::Task<QString> token = startHeldRefresh();
    // Signing out during a refresh has to wait for its answer: refresh-1 is already spent, and
    // revoking it would leave refresh-2 alive.
    QCoro::Task<std::optional<QString>> signOut = auth().signOut();
    service.release();
    EXPECT_EQ(failureOf(std::move(token)), "cancelled");
    EXPECT_FALSE(resultOf(std::move(signOut)));
    EXPECT_EQ(service.revokedTokens, QStringList{"refresh-2"});
    // The registration and its email outlive the tokens, so the account stays in the list,
    // disconnected.
    EXPECT_EQ(storedVault().selected()->info(),
              (ChatGPTAccountInfo{"client-000001", "claire@college.example", false, false}));
}

TEST_F(ChatGPTAuthTest, SignsOutEvenWhenTheServiceOrTheKeyringFails)
{
    signIn();
    server.answer("/revoke", 500, "");
    // A failed revocation doesn't make signOut() fail. It returns a warning, and the local tokens
    // are gone all the same.
    EXPECT_TRUE(resultOf(auth().signOut())->startsWith("Déconnexion locale effectuée."));
    EXPECT_FALSE(storedVault().selected()->accessToken);

    signIn();
    keyring.refusesWrites = true;
    // A failed write does make it fail, but only after the tokens have left memory; storageError()
    // then tells that the keyring still holds them.
    EXPECT_TRUE(failureOf(auth().signOut()).startsWith("Enregistrement dans le Trousseau impossible ("));
    EXPECT_FALSE(auth().activeAccount()->connected);
    EXPECT_EQ(auth().storageError(),
              "Les jetons ont été retirés de la session, mais le Trousseau n’a pas pu être mis à jour.");
}

TEST_F(ChatGPTAuthTest, NeverWritesOverAVaultThatItCouldNotRead)
{
    signIn();
    relaunch();
    keyring.refusesReads = true;
    resultOf(auth().load());
    EXPECT_EQ(auth().storageError(), "La connexion ChatGPT enregistrée n’a pas pu être lue dans le Trousseau.");
    // The sign-in tries to read the vault again and stops when it can't. Going on would store a
    // vault with the new account alone and lose the first.
    EXPECT_TRUE(signInFailure(Another).startsWith("Lecture du Trousseau impossible ("));

    keyring.refusesReads = false;
    signIn(Another);
    // Two registrations: the earlier one was read back before the new one was added.
    EXPECT_EQ(storedVault().registrations.size(), 2);
    EXPECT_EQ(auth().storageError(), "");
}

// Unlike a keyring that refuses to be read, this one answers, with text that cannot be decoded.
// Nothing in it can be recovered, so a sign-in may replace it.
TEST_F(ChatGPTAuthTest, ReplacesAVaultThatMakesNoSense)
{
    secret("chatgpt.oauth.registrations") = "{";
    resultOf(auth().load());
    EXPECT_NE(auth().storageError(), "");
    signIn();
    EXPECT_EQ(storedVault().registrations.size(), 1);
}

TEST_F(ChatGPTAuthTest, CanBeDestroyedAtAnyStep)
{
    // In the order of a sign-in: at once, after the first request, with the page open, and while
    // the keys are fetched. The order matters, because the server and the service keep their
    // records between rounds: with the last moment first, the others would have come before their
    // round began.
    const std::function<bool()> moments[] = {[] { return true; }, [this] { return !server.requests().isEmpty(); },
                                             [this] { return !service.openedPages.isEmpty(); },
                                             [this] { return server.requestedPaths().contains("/keys"); }};
    for (const auto &hasCome : moments) {
        QCoro::Task<> signingIn = auth().signIn(Another, ChatGPTAuth::Consent::AsNeeded);
        runUntil(hasCome);
        // The task outlives the object that started it, and must end as cancelled instead of
        // waiting for ever.
        ai.reset();
        EXPECT_EQ(failureOf(std::move(signingIn)), "cancelled");
        relaunch();
    }
    signIn();
    QCoro::Task<QString> token = startHeldRefresh();
    ai.reset();
    // The answer arrives when its receiver no longer exists.
    service.release();
    EXPECT_EQ(failureOf(std::move(token)), "cancelled");
}
