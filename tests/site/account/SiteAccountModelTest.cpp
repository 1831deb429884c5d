#include "site/account/SiteAccountModel.h"

#include "core/Files.h"
#include "core/Preferences.h"
#include "site/account/SiteAuthError.h"
#include "site/account/SiteCachedIdentity.h"
#include "site/account/SiteCredentialVault.h"
#include "site/sync/SiteSyncDisk.h"
#include "support/Awaiting.h"
#include "support/MemorySecretStore.h"
#include "support/SampleScenarios.h"
#include "support/ScratchFolder.h"
#include "support/StandInSite.h"
#include "support/Testing.h"

#include <QDirIterator>

namespace {

using namespace std::chrono_literals;

/// Pauses that end only when the test lets the time pass.
class ManualPauses
{
public:
    // The returned function keeps a pointer to this object, so the pauses must outlive the model
    // that sleeps with them; the fixture declares them first, so they are destroyed after it.
    [[nodiscard]] SiteAccountModel::Sleep sleep()
    {
        return [this](std::chrono::milliseconds duration, std::stop_token stop) {
            return pause(duration, std::move(stop));
        };
    }

    void pass() { m_elapsed.wake(); }

    QList<std::chrono::milliseconds> asked;

private:
    QCoro::Task<> pause(std::chrono::milliseconds duration, std::stop_token stop)
    {
        // Recorded before the wait begins, so a test that sees the list grow knows that the work
        // ahead of this pause is over.
        asked.append(duration);
        co_await m_elapsed.next(stop);
    }

    Wakeup m_elapsed;
};

/// Stands for the application, which tells when it comes to the front.
class Application : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] SiteAccountModel::Activations activations()
    {
        return [this](QObject *context, std::function<void()> react) {
            ++subscriptions;
            QObject::connect(this, &Application::becameActive, context, std::move(react));
        };
    }

    int subscriptions = 0;

signals:
    void becameActive();
};

/// The account model over the stand-in site, a keyring in memory and a settings file, on a clock of its own.
class SiteAccountModelTest : public testing::Test
{
protected:
    SiteAccountModelTest()
    {
        server.beTrusted();
        claire = site.addUser("claire", "claire@college.example");
        hugo = site.addUser("hugo", "hugo@college.example");
        // Answers each request normally and counts those to the designs address. A test that
        // assigns its own fate replaces this counter too, so listings stands still from then on.
        site.fate = [this](const LoopbackServer::Request &request) {
            if (request.target.startsWith("/api/v1/designs.php"))
                ++listings;
            return StandInSite::Fate::Answered;
        };
        relaunch();
    }

    /// Only the settings file, the keyring and the store survive.
    void relaunch(const QString &teacher = "claire", const std::optional<SiteOAuthConfiguration> &configuration = {})
    {
        // The model goes first because it was handed the Preferences that the next line destroys
        // and builds again.
        model.reset();
        preferences.emplace(folder.path("settings.conf"));
        const Clock clock = [this] { return now; };
        auto auth = std::make_unique<SiteAccountAuth>(SiteOAuthClient(configuration.value_or(siteConfiguration())),
                                                      *preferences, SiteAccountAuth::keyring(keyring),
                                                      SiteAccountAuth::browser(site.browser(teacher), clock), clock);
        model.emplace(std::move(auth), *preferences, folder.path("SiteSync"), clock, pauses.sleep());
        QObject::connect(&*model, &ChangeNotifier::changed, [this] { ++changes; });
        resultOf(model->load());
    }

    [[nodiscard]] SiteOAuthConfiguration siteConfiguration() const
    {
        return {site.issuer(), site.options().accessPrefix, site.options().refreshPrefix};
    }

    [[nodiscard]] QString keyOf(qint64 userID) const { return SiteSyncAPI::accountKey(site.issuer(), userID); }

    // Replaces the model, so pointers into the former one, such as workspace(), are dead
    // afterwards. The action is Connecting as soon as connect() returns, before the task is
    // awaited. ASSERT_TRUE leaves only this helper when it fails; the calling test goes on.
    void signIn(const QString &teacher)
    {
        relaunch(teacher);
        std::optional<QCoro::Task<>> signingIn = model->connect();
        ASSERT_TRUE(signingIn);
        EXPECT_EQ(model->action(), SiteAccountModel::Action::Connecting);
        resultOf(std::move(*signingIn));
    }

    /// A scenario of the signed-in account, on this computer and on the site.
    void putScenarioOnSite()
    {
        const SyncDocumentIdentity identity = model->workspace()->addLocal(SampleScenarios::lesson());
        resultOf(model->workspace()->synchronize(identity.id));
        resultOf(model->workspace()->refresh());
        ASSERT_EQ(model->workspace()->remoteDesigns().size(), 1);
    }

    // Declared ahead of the site, whose clock reads it. The order of the members below matters as
    // well: the model comes last, so it is destroyed before the keyring, the pauses and the
    // preferences it uses.
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    LoopbackServer server;
    StandInSite site{server, [this] { return now; }};
    qint64 claire = 0;
    qint64 hugo = 0;
    int listings = 0;
    int changes = 0;
    ScratchFolder folder;
    MemorySecretStore keyring;
    ManualPauses pauses;
    Application application;
    std::optional<Preferences> preferences;
    std::optional<SiteAccountModel> model;
};

}

TEST_F(SiteAccountModelTest, KnowsNoAccountUntilSignedInAndNeverOneOfAnotherSite)
{
    EXPECT_EQ(model->workspace(), nullptr);
    EXPECT_FALSE(model->networkAvailable());
    EXPECT_FALSE(model->busy());
    EXPECT_EQ(model->message(), std::nullopt);

    // The identity of the same user on another site is no account here, even with an empty keyring.
    SiteCachedIdentity::write(*preferences, QUrl("https://other.example"), {claire, "claire", "c@college.example"});
    // The user number matches Claire's and only the address differs, so the identity must be
    // looked up by issuer and not by user alone.
    relaunch();
    EXPECT_EQ(model->workspace(), nullptr);
    EXPECT_EQ(model->cachedUser(), std::nullopt);

    // A build without a site reads neither the keyring nor the identity, and says nothing.
    SiteCachedIdentity::write(*preferences, QUrl(), {claire, "claire", "c@college.example"});
    const int accesses = keyring.accessCount;
    relaunch("claire", SiteOAuthConfiguration{});
    EXPECT_EQ(model->workspace(), nullptr);
    EXPECT_EQ(model->message(), std::nullopt);
    EXPECT_EQ(keyring.accessCount, accesses);
    resultOf(std::move(*model->connect()));
    EXPECT_EQ(model->message(), SiteAuthError::text(SiteAuthError::NoSite));
    EXPECT_EQ(keyring.accessCount, accesses);
}

TEST_F(SiteAccountModelTest, SignsInAndKeepsTheSitesListFreshEveryTwoMinutesAndWhenComingToTheFront)
{
    signIn("claire");
    EXPECT_EQ(model->action(), SiteAccountModel::Action::Idle);
    EXPECT_EQ(model->message(), std::nullopt);
    ASSERT_NE(model->workspace(), nullptr);
    EXPECT_EQ(model->workspace()->account(), (SiteSyncAccount{keyOf(claire), "claire"}));
    EXPECT_TRUE(model->networkAvailable());
    EXPECT_EQ(SiteCachedIdentity::read(*preferences, site.issuer())->id, claire);
    putScenarioOnSite();

    // Signed in at the next launch, with the same store.
    relaunch();
    EXPECT_TRUE(model->networkAvailable());
    ASSERT_EQ(model->workspace()->records().size(), 1);
    // The record came back from disk but the site's list did not: it is empty after a launch until
    // a refresh fills it.
    EXPECT_TRUE(model->workspace()->remoteDesigns().isEmpty());

    const int before = listings;
    model->startAutomaticRefresh(application.activations());
    model->startAutomaticRefresh(application.activations());
    EXPECT_EQ(application.subscriptions, 1);
    // The loop lists first and sleeps afterwards, so one recorded pause means one finished
    // listing: before + 1, then 120 seconds, then before + 2 once the pause is passed.
    runUntil([this] { return pauses.asked.size() == 1; });
    EXPECT_EQ(pauses.asked, QList<std::chrono::milliseconds>{120s});
    EXPECT_EQ(listings, before + 1);
    EXPECT_EQ(model->workspace()->remoteDesigns().size(), 1);

    pauses.pass();
    runUntil([this] { return pauses.asked.size() == 2; });
    EXPECT_EQ(listings, before + 2);

    // Coming to the front adds a listing, giving before + 3, but no pause of its own: asked still
    // holds 2 entries, and the loop remains in its second pause.
    emit application.becameActive();
    runUntil([this] { return !model->workspace()->refreshing(); });
    EXPECT_EQ(listings, before + 3);

    // While the model signs in, neither the loop nor the application asks the site.
    std::optional<QCoro::Task<>> signingIn = model->connect();
    ASSERT_TRUE(signingIn);
    EXPECT_FALSE(model->networkAvailable());
    EXPECT_TRUE(model->busy());
    emit application.becameActive();
    pauses.pass();
    EXPECT_EQ(model->connect(), std::nullopt);
    EXPECT_EQ(model->disconnect(), std::nullopt);
    resultOf(std::move(*signingIn));
    EXPECT_EQ(listings, before + 3);
    // The pass above let the loop wake, skip its listing and ask for a third pause, so it goes on
    // after the sign-in while listings has stayed at before + 3.
    EXPECT_EQ(pauses.asked.size(), 3);
}

TEST_F(SiteAccountModelTest, ReplacesTheWorkspaceWhenAnotherTeacherSignsIn)
{
    signIn("claire");
    putScenarioOnSite();
    SiteSyncWorkspace *first = model->workspace();

    // A refresh under way keeps the model from signing in.
    QCoro::Task<> refreshing = model->workspace()->refresh();
    EXPECT_TRUE(model->busy());
    EXPECT_EQ(model->connect(), std::nullopt);
    EXPECT_EQ(model->action(), SiteAccountModel::Action::Idle);
    resultOf(std::move(refreshing));

    resultOf(std::move(*model->connect()));
    // The same teacher signing in again still gets a new workspace, which reads the single record
    // back from the store. Pointers to the former one must not be kept across a sign-in; here
    // first is compared, never followed.
    EXPECT_NE(model->workspace(), first);
    EXPECT_EQ(model->workspace()->records().size(), 1);

    // Claire is still the known account after this relaunch; only the browser now answers as Hugo.
    // Her record belongs to her own account key and does not appear in his list.
    relaunch("hugo");
    resultOf(std::move(*model->connect()));
    EXPECT_EQ(model->workspace()->account(), (SiteSyncAccount{keyOf(hugo), "hugo"}));
    EXPECT_TRUE(model->workspace()->records().isEmpty());
    EXPECT_TRUE(model->networkAvailable());
    EXPECT_EQ(SiteCachedIdentity::read(*preferences, site.issuer())->id, hugo);

    // Refusing in the browser is no failure to tell; the teacher knows.
    relaunch("");
    const int before = changes;
    resultOf(std::move(*model->connect()));
    EXPECT_EQ(model->message(), std::nullopt);
    EXPECT_EQ(model->workspace()->account().key, keyOf(hugo));
    // Account and message are as before the attempt, yet listeners must be told, since the action
    // has gone to Connecting and back.
    EXPECT_GT(changes, before);
}

TEST_F(SiteAccountModelTest, TellsWhyASignInFailedAndKeepsTheWorkspace)
{
    signIn("claire");
    SiteSyncWorkspace *workspace = model->workspace();
    site.fate = [](const LoopbackServer::Request &request) {
        return request.target.startsWith("/oauth-token.php") ? StandInSite::Fate::LostOnTheWay
                                                             : StandInSite::Fate::Answered;
    };
    resultOf(std::move(*model->connect()));
    EXPECT_EQ(model->message(), "Le serveur est injoignable. Vérifiez votre connexion.");
    EXPECT_EQ(model->workspace(), workspace);
    EXPECT_EQ(model->action(), SiteAccountModel::Action::Idle);
    EXPECT_TRUE(model->networkAvailable());
}

TEST_F(SiteAccountModelTest, KeepsTheCopiesListedOnceSignedOut)
{
    signIn("claire");
    putScenarioOnSite();

    // Tokens that must not be used again leave the copies listed, and the site unasked.
    preferences->setValue(SiteAccountAuth::blockedKey, true);
    relaunch();
    EXPECT_EQ(model->workspace()->records().size(), 1);
    EXPECT_FALSE(model->networkAvailable());
    resultOf(std::move(*model->connect()));
    EXPECT_TRUE(model->networkAvailable());

    resultOf(std::move(*model->disconnect()));
    EXPECT_EQ(model->message(), std::nullopt);
    ASSERT_NE(model->workspace(), nullptr);
    EXPECT_EQ(model->workspace()->records().size(), 1);
    EXPECT_TRUE(model->workspace()->remoteDesigns().isEmpty());
    EXPECT_FALSE(model->networkAvailable());

    // Known but signed out at the next launch: the copies are there, and the loop leaves the site alone.
    relaunch();
    EXPECT_EQ(model->workspace()->account().key, keyOf(claire));
    EXPECT_EQ(model->workspace()->records().size(), 1);
    EXPECT_FALSE(model->networkAvailable());
    const int before = listings;
    EXPECT_FALSE(model->busy());
    model->startAutomaticRefresh(application.activations());
    emit application.becameActive();
    // Waiting for the pause proves that the loop did run: without it, an unchanged count could
    // merely mean that it had not started yet.
    runUntil([this] { return pauses.asked.size() == 1; });
    EXPECT_EQ(listings, before);

    // With an empty keyring, the identity remembered keeps them listed too.
    keyring.secrets.clear();
    relaunch();
    EXPECT_EQ(model->cachedUser()->id, claire);
    EXPECT_EQ(model->workspace()->records().size(), 1);
    EXPECT_FALSE(model->networkAvailable());
}

TEST_F(SiteAccountModelTest, ShowsWhyTheCopiesCannotBeListedAndStaysSignedIn)
{
    signIn("claire");
    putScenarioOnSite();
    SiteSyncWorkspace *workspace = model->workspace();
    const QString state = SiteSyncDisk(folder.path("SiteSync")).accountFolder(keyOf(claire)) + "/state.json";
    Files::writeAtomically(state, "{");
    const QString unreadable = "Les copies synchronisées de ce compte n’ont pas pu être lues";

    resultOf(std::move(*model->connect()));
    ASSERT_TRUE(model->message());
    EXPECT_TRUE(model->message()->startsWith(unreadable));
    // The sign-in itself succeeded but the copies could not be read, so the former workspace stays
    // in place and the message tells why.
    EXPECT_EQ(model->workspace(), workspace);
    EXPECT_TRUE(model->auth().connected());
    // The unreadable file is left as found; writing a fresh list over it would lose what it still
    // held.
    EXPECT_EQ(Files::read(state), "{");

    relaunch();
    // A new launch has no former workspace to fall back on, so there is none, and the network
    // counts as unavailable.
    EXPECT_EQ(model->workspace(), nullptr);
    ASSERT_TRUE(model->message());
    EXPECT_TRUE(model->message()->startsWith(unreadable));
    EXPECT_FALSE(model->networkAvailable());
}

TEST_F(SiteAccountModelTest, TellsWhenTheSiteDidNotConfirmTheSignOut)
{
    signIn("claire");
    // Only the revocation gets lost. Signing out on this computer does not depend on the site's
    // answer: it completes, and the message tells what remains uncertain.
    site.fate = [](const LoopbackServer::Request &request) {
        return request.target.startsWith("/oauth-revoke.php") ? StandInSite::Fate::LostOnTheWay
                                                              : StandInSite::Fate::Answered;
    };
    resultOf(std::move(*model->disconnect()));
    EXPECT_EQ(model->message(),
              "Déconnexion effectuée sur ce Mac. La révocation distante n’a pas pu être confirmée ; vous pouvez "
              "retirer l’accès depuis votre profil sur le site.");
    EXPECT_EQ(model->action(), SiteAccountModel::Action::Idle);
    EXPECT_FALSE(model->networkAvailable());
}

#include "SiteAccountModelTest.moc"

TEST_F(SiteAccountModelTest, WritesNoTokenAnywhereButTheKeyring)
{
    signIn("claire");
    putScenarioOnSite();
    const SiteOAuthTokens signedIn = *model->auth().session()->tokens;
    // Moves the time from 08:00 to 08:15, so that the refresh below also renews the tokens.
    now = now.addSecs(900);
    resultOf(model->workspace()->refresh());
    const SiteOAuthTokens refreshed = *model->auth().session()->tokens;
    // Without a renewal the search would look for the same tokens twice and prove nothing about
    // new ones.
    ASSERT_NE(refreshed.refresh, signedIn.refresh);
    EXPECT_TRUE(keyring.secrets.value(SiteCredentialVault::service)
                    .value(SiteCredentialVault::account)
                    .contains(refreshed.refresh));

    QStringList files;
    for (QDirIterator found(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); found.hasNext();)
        files.append(found.next());
    // Guards the loops below, which would pass without checking anything if the walk found no
    // files.
    EXPECT_GE(files.size(), 3); // The settings, and the store's list and record.
    for (const QString &token : {signedIn.access, signedIn.refresh, refreshed.access, refreshed.refresh}) {
        for (const QString &file : std::as_const(files))
            EXPECT_FALSE(Files::read(file).contains(token.toUtf8())) << file.toStdString();
    }
}
