#include "platform/BoundedResponse.h"
#include "platform/Wakeup.h"
#include "site/search/SiteSearchModel.h"
#include "support/Awaiting.h"
#include "support/StandInSite.h"
#include "support/Testing.h"

#include <QElapsedTimer>
#include <QUrlQuery>

using namespace std::chrono_literals;
using Kind = SiteSearchStatus::Kind;

namespace {

// Builds the address from the percent-encoded title, so a space becomes %20 and the curly
// apostrophe %E2%80%99. A test below compares such an address in full.
StandInSite::Page page(const QString &title, const QString &category, const QString &excerpt = {})
{
    return {title, "https://site.example/" + QString::fromLatin1(QUrl::toPercentEncoding(title)), category, excerpt};
}

/// A stand-in site over TLS that the search asks, and a pause after typing that ends when the test says so.
class SiteSearchTest : public testing::Test
{
protected:
    SiteSearchTest()
    {
        server->beTrusted();
        // The counts in the tests rest on this list: four titles contain "volcans" and one
        // contains "formule". The category of the last page is unknown to the client, which lists
        // it under Other instead of dropping it.
        site.searchablePages = {
            page("Les volcans d’Auvergne", "models", "Une séquence de géographie en classe inversée."),
            page("Volcans et séismes", "scenarios", "Partagé par un collègue de SVT."),
            page("Mettre en forme une formule", "help", "Écrire $x^2$ dans un champ."),
            page("Débat sur les volcans", "prompts"),
            page("Une page d’un autre genre sur les volcans", "unknown-kind"),
        };
    }

    /// The queries that reached the search, with their parameters.
    [[nodiscard]] QList<QUrlQuery> searches() const
    {
        QList<QUrlQuery> found;
        for (const LoopbackServer::Request &request : server->requests()) {
            // The question mark is part of the prefix, so a request without parameters is not
            // counted. section() then keeps everything after the first question mark.
            if (request.target.startsWith("/api/v1/search.php?"))
                found.append(QUrlQuery(request.target.section('?', 1)));
        }
        return found;
    }

    [[nodiscard]] QStringList titles() const
    {
        QStringList list;
        for (const SiteSearchResult &result : model.results())
            list.append(result.title);
        return list;
    }

    void type(const QString &text) { model.query().set(text); }

    // A failed search ends in Done as well, with partial set, so this also returns after an error.
    // It relies on the model leaving Done as soon as a new search is asked for; otherwise it would
    // return at once with the old results.
    void awaitDone()
    {
        runUntil([this] { return model.status().kind == Kind::Done; });
    }

    // Held by pointer so that a test can destroy the server midway and make the site unreachable.
    std::unique_ptr<LoopbackServer> server = std::make_unique<LoopbackServer>();
    StandInSite site{*server};
    SiteSearchEngine engine{site.issuer()};
    Wakeup pauseEnds;
    // Counts pauses that have started, whether or not they ended.
    int pauses = 0;
    // Declared last because it uses the engine and the wakeup: it is built after them and
    // destroyed before them.
    SiteSearchModel model{engine, [this](std::stop_token stop) -> QCoro::Task<> {
                              ++pauses;
                              co_await pauseEnds.next(stop);
                          }};
};

// Replaces the pause with a coroutine that finishes at once, so setting a query leads straight to
// a request.
SiteSearchModel immediate(const SiteSearchEngine &engine)
{
    return SiteSearchModel(engine, [](std::stop_token) -> QCoro::Task<> { co_return; });
}

}

TEST_F(SiteSearchTest, StartsAsAnInvitationWithNothingStored)
{
    EXPECT_EQ(model.query().get(), "");
    EXPECT_EQ(model.category().get(), SiteSearchCategory::All);
    EXPECT_TRUE(model.results().isEmpty());
    EXPECT_EQ(model.status(), SiteSearchStatus{});
    EXPECT_FALSE(model.canLoadMore());
    EXPECT_FALSE(model.loadingMore());
    EXPECT_TRUE(model.pages().isEmpty());
    EXPECT_EQ(model.pageOffset(), 0);
    EXPECT_FALSE(model.hasMorePages());
    EXPECT_EQ(model.scenarioCount(), 0);
    EXPECT_EQ(model.nextOffset(), 0);
    EXPECT_FALSE(model.isRunning());
    // Compares addresses: the model refers to the caller's engine and holds no copy, so the engine
    // has to outlive it.
    EXPECT_EQ(&model.engine(), &engine);
    EXPECT_TRUE(model.statusText().startsWith("Tapez quelques mots"));
}

TEST_F(SiteSearchTest, AsksOnceThePauseAfterTheLastKeystrokeHasPassed)
{
    for (const char *typed : {"v", "vo", "volc", "volcans"})
        type(typed);
    // The status changes with the first keystroke, during the pause and before any request exists.
    EXPECT_EQ(model.status().kind, Kind::Searching);
    EXPECT_EQ(model.statusText(), "Recherche sur le site…");
    EXPECT_TRUE(model.isRunning());
    EXPECT_EQ(pauses, 4) << "Each keystroke starts the pause again.";
    // Gives a request sent too early the chance to show up before the list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(searches().isEmpty()) << "Nothing is asked while the teacher types.";

    // The pauses of "v", "vo" and "volc" were overtaken, so waking leads to one request, for the
    // last text.
    pauseEnds.wake();
    awaitDone();
    ASSERT_EQ(searches().size(), 1);
    EXPECT_EQ(searches()[0].queryItemValue("q", QUrl::FullyDecoded), "volcans");
    EXPECT_EQ(titles(), (QStringList{"Les volcans d’Auvergne", "Volcans et séismes", "Débat sur les volcans",
                                     "Une page d’un autre genre sur les volcans"}));
    // The 4 is the total that the site reports. One of these pages has the category "scenarios",
    // which gives the "dont 1 scénario partagé" in the text.
    EXPECT_EQ(model.status(), (SiteSearchStatus{Kind::Done, 4}));
    EXPECT_EQ(model.scenarioCount(), 1);
    EXPECT_EQ(model.statusText(), "4 résultats, dont 1 scénario partagé.");
    EXPECT_EQ(model.results()[0].url, QUrl("https://site.example/Les%20volcans%20d%E2%80%99Auvergne"));
    EXPECT_EQ(model.results()[0].category, SiteSearchCategory::Models);
    EXPECT_EQ(model.results()[3].category, SiteSearchCategory::Other);
    EXPECT_FALSE(model.isRunning());

    type(" volcans ");
    EXPECT_EQ(model.status().kind, Kind::Done) << "Spaces around the words ask nothing new.";
    // Only blanks count as no query: the model returns to its initial state and drops the results
    // without asking the site.
    type("   ");
    EXPECT_EQ(model.status(), SiteSearchStatus{});
    EXPECT_TRUE(model.results().isEmpty());
    EXPECT_EQ(searches().size(), 1);
}

TEST_F(SiteSearchTest, TheRealPauseLastsAtLeastItsTime)
{
    // Built without a pause argument, so the model's own default pause is what gets measured.
    SiteSearchModel paused(engine);
    QElapsedTimer clock;
    clock.start();
    paused.query().set("volcans");
    runUntil([&] { return !searches().isEmpty(); });
    // The clock started before the query was set, so it covers the whole pause. Only a lower bound
    // is checked, as a busy machine may take longer.
    EXPECT_GE(clock.elapsed(), 180);
    runUntil([&] { return paused.status().kind == Kind::Done; });
    EXPECT_EQ(paused.results().size(), 4);
}

TEST_F(SiteSearchTest, SendsTheQueryAsTypedWithoutAToken)
{
    site.searchablePages.append(page("C++ & « formules » + 1", "references", "a+b"));
    const SiteSearchPage found =
        resultOf(engine.search("  C++ & « formules » + 1 ", SiteSearchCategory::References, 0));
    ASSERT_EQ(found.items.size(), 1);
    EXPECT_EQ(found.items[0].title, "C++ & « formules » + 1");
    EXPECT_EQ(found.total, 1);
    const LoopbackServer::Request &request = server->requests().constLast();
    EXPECT_FALSE(request.headers.contains("authorization"));
    EXPECT_EQ(request.headers.value("accept"), "application/json");
    const QUrlQuery sent(request.target.section('?', 1));
    // The spaces around the text are trimmed, while the plus signs and the ampersand arrive
    // intact. Sent bare, the ampersand would have ended the value after "C++ ".
    EXPECT_EQ(sent.queryItemValue("q", QUrl::FullyDecoded), "C++ & « formules » + 1");
    EXPECT_EQ(sent.queryItemValue("category"), "references");
    EXPECT_EQ(sent.queryItemValue("offset"), "0");
    EXPECT_EQ(sent.queryItemValue("limit"), "20");
}

// Runs the same race twice with a fresh model: "volcans" is asked first and "formule" second, and
// the results of "formule" must stand in the end.
TEST_F(SiteSearchTest, ANewerQueryWinsWhicheverAnswerComesFirst)
{
    site.holdsSearches = true;
    for (const bool newerFirst : {true, false}) {
        SCOPED_TRACE(newerFirst);
        SiteSearchModel racing = immediate(engine);
        racing.query().set("volcans");
        runUntil([&] { return site.heldSearches.size() == 1; });
        racing.query().set("formule");
        runUntil([&] { return site.heldSearches.size() == 2; });
        EXPECT_EQ(site.heldSearches[1].query, "formule");

        // Held searches are in order of arrival, so index 1 is "formule" and index 0 is "volcans".
        // Releasing one takes it off the list, which is why the other is at index 0 for the second
        // release, and why the list is empty again when the next round starts.
        site.releaseSearch(newerFirst ? 1 : 0);
        if (!newerFirst) {
            // A few turns of the event loop let the answer to "volcans" arrive, so that the model
            // has something to ignore.
            for (int turn = 0; turn < 5; ++turn)
                QCoreApplication::processEvents();
            EXPECT_EQ(racing.status().kind, Kind::Searching) << "The older answer is dropped.";
        }
        site.releaseSearch(0);
        runUntil([&] { return racing.status().kind == Kind::Done; });
        // In the round where the newer answer came first, the older one may still be on its way
        // after Done. These turns would let it overwrite the results if the model accepted it.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        ASSERT_EQ(racing.results().size(), 1);
        EXPECT_EQ(racing.results()[0].title, "Mettre en forme une formule");
    }
}

TEST_F(SiteSearchTest, LoadsFurtherPagesUntilTheLast)
{
    // With 20 results to a page, 45 entries make pages of 20, 20 and 5, so the last one is only
    // partly filled.
    for (int number = 1; number <= 45; ++number)
        site.searchablePages.append(page(QString("Fiche %1").arg(number), "references"));
    SiteSearchModel paging = immediate(engine);
    paging.query().set("fiche");
    runUntil([&] { return paging.status().kind == Kind::Done; });
    EXPECT_EQ(paging.results().size(), 20);
    EXPECT_EQ(paging.status().count, 45);
    EXPECT_EQ(paging.statusText(), "45 résultats.");
    EXPECT_TRUE(paging.canLoadMore());
    EXPECT_EQ(paging.nextOffset(), 20);

    paging.loadMore();
    EXPECT_TRUE(paging.loadingMore());
    EXPECT_FALSE(paging.canLoadMore());
    // A second call while a page is loading does nothing. The list of offsets at the end shows it:
    // 20 appears once.
    paging.loadMore();
    runUntil([&] { return !paging.loadingMore(); });
    EXPECT_EQ(paging.results().size(), 40);
    // The offset at which the latest page starts, whereas nextOffset() is where the next one would
    // start: 40 and 45 after the last page.
    EXPECT_EQ(paging.pageOffset(), 20);
    EXPECT_TRUE(paging.hasMorePages());

    paging.loadMore();
    runUntil([&] { return !paging.loadingMore(); });
    EXPECT_EQ(paging.results().size(), 45);
    EXPECT_EQ(paging.results().constLast().title, "Fiche 45");
    EXPECT_EQ(paging.pages().size(), 3);
    EXPECT_EQ(paging.pageOffset(), 40);
    EXPECT_EQ(paging.nextOffset(), 45);
    EXPECT_FALSE(paging.hasMorePages());
    EXPECT_FALSE(paging.canLoadMore());

    QStringList offsets;
    for (const QUrlQuery &sent : searches())
        offsets.append(sent.queryItemValue("offset"));
    EXPECT_EQ(offsets, (QStringList{"0", "20", "40"}));
}

TEST_F(SiteSearchTest, AFailedPageKeepsTheResultsAlreadyThere)
{
    for (int number = 1; number <= 25; ++number)
        site.searchablePages.append(page(QString("Fiche %1").arg(number), "references"));
    SiteSearchModel paging = immediate(engine);
    paging.query().set("fiche");
    runUntil([&] { return paging.status().kind == Kind::Done; });
    // The first page is in and the second not yet asked for, so only the request for the results
    // from 20 on fails.
    server.reset();
    paging.loadMore();
    runUntil([&] { return !paging.loadingMore(); });
    EXPECT_EQ(paging.results().size(), 20);
    // The total stays 25 although only 20 results are there; the partial flag makes the text add
    // the reason.
    EXPECT_TRUE(paging.status().partial);
    EXPECT_TRUE(paging.canLoadMore()) << "The teacher may try again.";
    EXPECT_EQ(paging.statusText(), "25 résultats. Les suivants n’ont pas pu être chargés : Le site est injoignable. "
                                   "Vérifiez votre connexion à Internet, puis modifiez la recherche pour réessayer.");
}

TEST_F(SiteSearchTest, ACategoryNarrowsTheSearchAtOnce)
{
    type("volcans");
    pauseEnds.wake();
    awaitDone();
    // The results of the typed query are there already, so a changed category skips the pause and
    // asks again with the same words.
    model.category().set(SiteSearchCategory::Models);
    EXPECT_EQ(model.status().kind, Kind::Searching);
    EXPECT_EQ(pauses, 1) << "A category is chosen, not typed.";
    awaitDone();
    EXPECT_EQ(titles(), QStringList{"Les volcans d’Auvergne"});
    EXPECT_EQ(model.statusText(), "1 résultat dans Modèles.");
    EXPECT_EQ(searches().constLast().queryItemValue("category"), "models");

    model.category().set(SiteSearchCategory::Competencies);
    awaitDone();
    EXPECT_EQ(model.statusText(), "Aucun résultat pour «\u00A0volcans\u00A0» dans Compétences.");

    model.category().set(SiteSearchCategory::All);
    awaitDone();
    EXPECT_FALSE(searches().constLast().hasQueryItem("category"));
    EXPECT_EQ(model.results().size(), 4);

    QStringList labels;
    for (const SiteSearchCategory category : SiteSearchCategories::all())
        labels.append(SiteSearchCategories::label(category));
    EXPECT_EQ(labels.size(), 8);
    // removeDuplicates() returns how many entries it took out, so 0 means that no two categories
    // share a label.
    EXPECT_EQ(labels.removeDuplicates(), 0);
}

TEST_F(SiteSearchTest, SaysSoWithoutASiteOrWhenTheSiteIsGone)
{
    // An engine with an empty address fails without sending anything, and the message says why
    // instead of blaming the connection.
    const SiteSearchEngine none{QUrl()};
    SiteSearchModel nowhere = immediate(none);
    nowhere.query().set("volcans");
    runUntil([&] { return nowhere.status().kind == Kind::Done; });
    EXPECT_TRUE(nowhere.status().partial);
    EXPECT_EQ(nowhere.statusText(), "Cette version de Trevalune n’est reliée à aucun site : la recherche sur le site "
                                    "n’est pas disponible.");
    EXPECT_TRUE(server->requests().isEmpty());

    server.reset();
    type("volcans");
    pauseEnds.wake();
    awaitDone();
    EXPECT_TRUE(model.status().partial);
    EXPECT_TRUE(model.statusText().startsWith("Le site est injoignable."));
    // Unlike a failed further page, a failed first page leaves nothing to continue from, so there
    // is no more to load.
    EXPECT_FALSE(model.canLoadMore());
}

TEST_F(SiteSearchTest, RefusesLinksThatAreNotHTTPS)
{
    // Only the last address is kept. The others use plain HTTP, a script, a local file, or HTTPS
    // with a user name before the host, and each comes back with an empty address.
    site.searchablePages = {{"Lien en clair", "http://site.example/page", "help", ""},
                            {"Lien de script", "javascript:alert(1)", "help", ""},
                            {"Lien vers un fichier", "file:///etc/passwd", "help", ""},
                            {"Lien avec un nom", "https://moi@site.example/", "help", ""},
                            {"Lien sûr", "https://site.example/aide", "help", ""}};
    const SiteSearchPage found = resultOf(engine.search("lien", SiteSearchCategory::All, 0));
    QStringList openable;
    for (const SiteSearchResult &result : found.items) {
        if (!result.url.isEmpty())
            openable.append(result.title);
        // isOpenable() has to agree with the reading of the answer: true for the address that was
        // kept, false for an empty one.
        EXPECT_EQ(SiteSearchResult::isOpenable(result.url), !result.url.isEmpty());
    }
    EXPECT_EQ(found.items.size(), 5) << "They are listed, without their links.";
    EXPECT_EQ(openable, QStringList{"Lien sûr"});
}

TEST(SiteSearchEngine, ReadsOnlyTheAnswersThatItsProtocolDescribes)
{
    LoopbackServer server;
    server.beTrusted();
    const QByteArray json = "Content-Type: application/json\r\n";
    // Each row is a status, a body, the headers and the start of the expected message. 503 and 429
    // count as a passing outage. The rest are unreadable: no total, a negative total, an item
    // without a title, a type other than JSON, an error status, and a redirect.
    const std::tuple<int, QByteArray, QByteArray, QString> cases[] = {
        {503, R"({"success": false, "error": "busy"})", json, "Le site est momentanément indisponible."},
        {429, "{}", json, "Le site est momentanément indisponible."},
        {200, R"({"success": true, "items": []})", json, "La réponse du site est illisible."},
        {200, R"({"success": true, "items": [], "total": -1})", json, "La réponse du site est illisible."},
        {200, R"({"success": true, "items": [{"url": "https://a.example"}], "total": 1})", json,
         "La réponse du site est illisible."},
        {200, R"({"success": true, "items": [], "total": 0})", "Content-Type: text/html\r\n",
         "La réponse du site est illisible."},
        {404, R"({"success": false, "error": "not_found"})", json, "La réponse du site est illisible."},
        {302, "", "Location: https://elsewhere.example/\r\n", "La réponse du site est illisible."},
    };
    for (const auto &[status, body, headers, message] : cases) {
        server.answer("/api/v1/search.php", status, body, headers);
        const SiteSearchEngine engine{server.url("")};
        // Compares only the start, because advice such as "Réessayez plus tard." follows the
        // message.
        EXPECT_TRUE(failureOf(engine.search("volcans", SiteSearchCategory::All, 0)).startsWith(message))
            << status << ' ' << body.constData();
    }
    const SiteSearchEngine plain{server.plainURL("")};
    EXPECT_EQ(failureOf(plain.search("volcans", SiteSearchCategory::All, 0)),
              "La réponse du site est illisible. Réessayez plus tard.");
}

TEST_F(SiteSearchTest, AModelThatGoesMeanwhileIsLeftAlone)
{
    site.holdsSearches = true;
    auto going = std::make_unique<SiteSearchModel>(engine, [](std::stop_token) -> QCoro::Task<> { co_return; });
    going->query().set("volcans");
    runUntil([&] { return site.heldSearches.size() == 1; });
    // The model goes while its request is held, and the answer is released afterwards. The turns
    // of the event loop let any leftover continuation run, which must not touch the destroyed
    // model.
    going.reset();
    site.releaseSearch(0);
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();

    // This one has the default pause and is destroyed during it. The 250 ms wait is longer than
    // the 180 ms that the pause test requires, so a request that had survived would be seen. The
    // single search counted is the held one from above.
    auto pausing = std::make_unique<SiteSearchModel>(engine);
    pausing->query().set("volcans");
    pausing.reset();
    resultOf(sleepFor(250ms));
    EXPECT_EQ(searches().size(), 1) << "A search still in its pause is never sent.";
}

TEST_F(SiteSearchTest, TheStandInRefusesWhatTheProtocolRefuses)
{
    // Builds the address by hand, without the engine, so that parameters can be sent which the
    // engine would not produce.
    const auto statusOf = [&](const QString &query, const QByteArray &method = "GET") {
        HTTPRequest request(QUrl(site.issuer().toString() + "/api/v1/search.php" + query));
        request.method = method;
        return resultOf(BoundedResponse::data(request, {}, BoundedResponse::commonLimit)).status;
    };
    // The rows mark the edges: a limit of 50 passes while 0 and 51 do not, a category must match
    // in case, an offset must be a number of at least 0, and q is required.
    const std::pair<const char *, int> cases[] = {
        {"?q=volcans", 200},
        {"?q=volcans&category=models&offset=1&limit=50", 200},
        {"", 400},
        {"?q=volcans&category=all", 400},
        {"?q=volcans&category=Models", 400},
        {"?q=volcans&limit=0", 400},
        {"?q=volcans&limit=51", 400},
        {"?q=volcans&offset=-1", 400},
        {"?q=volcans&offset=deux", 400},
    };
    for (const auto &[query, status] : cases)
        EXPECT_EQ(statusOf(query), status) << query;
    EXPECT_EQ(statusOf("?q=volcans", "POST"), 400);
}
