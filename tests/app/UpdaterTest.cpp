/*
 * Runs the update check against a loopback server that serves the feeds. A callback records the
 * pages to open instead of opening them, and the resulting alert is read and dismissed like any
 * other window.
 */
#include "app/AppUpdater.h"
#include "support/Drive.h"
#include "support/LoopbackServer.h"
#include "support/Testing.h"
#include "ui/Alert.h"

namespace {

struct Updater : testing::Test
{
    Updater()
    {
        server.beTrusted();
        Drive::activate(&window);
    }

    // Replaces the previous updater, so successive feeds share no state, and returns the alert
    // that ends the check.
    Alert *check(const QUrl &feed)
    {
        updater.emplace(feed, [this](const QUrl &page) {
            opened.append(page);
            return true;
        });
        updater->checkForUpdates(&window);
        return Drive::window<Alert>();
    }

    LoopbackServer server;
    QWidget window;
    QList<QUrl> opened;
    // Declared last, hence destroyed first, while the list and the window it was given still
    // exist.
    std::optional<AppUpdater> updater;
};

}

TEST_F(Updater, OffersThePageOfANewerVersionAndFetchesNothingElse)
{
    const QUrl page = server.url("/download");
    server.answerJSON("/feed", 200, JSONObject{{"version", "1000.0"}, {"page", page.toString()}});
    Drive::click(check(server.url("/feed")), "Ouvrir la page de téléchargement");
    EXPECT_EQ(opened, QList{page});
    // The download page is handed to the callback but not requested from the server.
    EXPECT_EQ(server.requestedPaths(), QStringList{"/feed"});
    EXPECT_TRUE(updater->canCheckForUpdates().get());
}

TEST_F(Updater, OffersNothingThatIsOlderUnreadableOrInsecure)
{
    server.answer("/older", 200, R"({"version": "0.0.10", "page": "https://example.org"})");
    server.answer("/local", 200, R"({"version": "1000", "page": "file:///bin/sh"})");
    server.answer("/gone", 404, R"({"version": "1000", "page": "https://example.org"})");
    // This feed is acceptable in itself. It is requested through the plain address only, so the
    // failure comes from the connection and not from the content.
    server.answer("/newer", 200, R"({"version": "1000", "page": "https://example.org"})");
    server.answer("/prose", 200, "Bonjour");
    const QString failure = "Impossible de rechercher les mises à jour";
    const std::pair<QUrl, QString> cases[] = {
        {server.url("/older"), "Trevalune est à jour"},
        {server.url("/local"), failure},
        {server.url("/gone"), failure},
        {server.url("/prose"), failure},
        {server.plainURL("/newer"), failure},
    };
    for (const auto &[feed, title] : cases) {
        Alert *alert = check(feed);
        EXPECT_EQ(alert->windowTitle(), title) << qPrintable(feed.toString());
        Drive::click(alert, "Fermer");
    }
}

TEST_F(Updater, CannotCheckWithoutAFeedNorTwiceAtOnceAndMayGoMeanwhile)
{
    EXPECT_FALSE(AppUpdater(QUrl()).canCheckForUpdates().get());

    updater.emplace(server.url("/silent"));
    const QCoro::Task<> checking = updater->checkForUpdates(&window);
    EXPECT_FALSE(updater->canCheckForUpdates().get());
    // The updater goes while its check is pending: the task must still complete, and without
    // showing an alert.
    updater.reset();
    EXPECT_TRUE(Drive::waitUntil([&] { return checking.isReady(); }));
    EXPECT_EQ(Drive::visibleWindow<Alert>(), nullptr);
}
