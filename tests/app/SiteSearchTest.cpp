#include "app/AppTest.h"
#include "app/editor/EditorSidebar.h"
#include "support/StandInSite.h"
#include "ui/IconButton.h"
#include "ui/SearchField.h"

#include <QClipboard>

namespace {

/// The application searching a stand-in site over TLS, with a browser that only notes what it is shown.
struct SiteSearchWindowTest : AppTest
{
    SiteSearchWindowTest()
    {
        server.beTrusted();
        // Three pages on volcanoes in three categories. The last one has a plain http address, for
        // the links that must be refused.
        site.searchablePages = {
            {"Les volcans d’Auvergne", "https://site.example/modeles/volcans", "models",
             "Une séquence de géographie en classe inversée."},
            {"Volcans et séismes", "https://site.example/scenarios/12", "scenarios", "Partagé par un collègue de SVT."},
            {"Lien en clair sur les volcans", "http://site.example/volcans", "references", ""},
        };
        // Enough pages to exceed the first batch of results, and none of them matches "volcans".
        for (int number = 1; number <= 25; ++number)
            site.searchablePages.append({QString("Fiche %1").arg(number),
                                         QString("https://site.example/fiches/%1").arg(number), "references", ""});
    }

    EditorView *open()
    {
        const QString file = folder.write("Plan.json", fileOf(titled("Plan")));
        app = std::make_unique<TrevaluneApp>(
            LaunchOptions::parse({file}), preferences,
            [this](const QUrl &page) {
                opened.append(page);
                // The address is noted before the outcome is given, so a failed opening is
                // recorded too.
                return browserStarts;
            },
            engine);
        app->start();
        return editor();
    }

    static void awaitLabel(QWidget *window, const QString &text)
    {
        Drive::await(text, [&] { return Drive::labels(window).contains(text); });
    }

    /// Whether the sidebar shows its button that adds a moment, which the results replace.
    static bool showsAddButton(QWidget *window)
    {
        const auto buttons = Drive::find<EditorSidebar>(window)->findChildren<QAbstractButton *>();
        return std::ranges::any_of(buttons, [](const QAbstractButton *button) {
            return button->isVisible() && button->accessibleName() == "Ajouter un moment";
        });
    }

    static IconButton *action(QWidget *window, const QString &result, const QString &name)
    {
        // Finds the row first and the button inside it, because the button's name alone would fit
        // every result.
        return Drive::find<IconButton>(Drive::find(window, result), name);
    }

    // The site is built on the server and the engine on the site's address, so these three keep
    // their order.
    LoopbackServer server;
    StandInSite site{server};
    SiteSearchEngine engine{site.issuer()};
    QList<QUrl> opened;
    bool browserStarts = true;
};

}

TEST_F(SiteSearchWindowTest, TypingInTheSidebarSearchesTheSiteAndOpensAResult)
{
    EditorView *window = open();
    Drive::press(Qt::CTRL | Qt::ALT | Qt::Key_F);
    // The shortcut must have moved the keyboard to the field, or the typing below would go
    // elsewhere.
    ASSERT_NE(qobject_cast<SearchField *>(QApplication::focusWidget()), nullptr);
    Drive::type("volcans");
    EXPECT_FALSE(showsAddButton(window)) << "The results take the sections' place.";
    // The count covers all three pages; the shared one is the page in the "scenarios" category.
    awaitLabel(window, "3 résultats, dont 1 scénario partagé.");

    Drive::click(action(window, "Les volcans d’Auvergne", "Ouvrir dans le navigateur"));
    EXPECT_EQ(opened, QList{QUrl("https://site.example/modeles/volcans")});
    Drive::click(action(window, "Volcans et séismes", "Partager le lien"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://site.example/scenarios/12");
    const QString copied = "Lien copié : collez-le dans un message pour le partager.";
    EXPECT_TRUE(Drive::labels(Drive::find(window, "Volcans et séismes")).contains(copied));
    Drive::click(action(window, "Les volcans d’Auvergne", "Partager le lien"));
    EXPECT_FALSE(Drive::labels(Drive::find(window, "Volcans et séismes")).contains(copied))
        << "Only the row of the last action tells how it went.";

    IconButton *insecure = action(window, "Lien en clair sur les volcans", "Ouvrir dans le navigateur");
    EXPECT_FALSE(insecure->isEnabled());
    EXPECT_FALSE(action(window, "Lien en clair sur les volcans", "Partager le lien")->isEnabled());
    // Clicked although it is disabled: the list of opened addresses must stay at the one from the
    // first result.
    Drive::click(insecure);
    EXPECT_EQ(opened.size(), 1) << "A link that is not https is never opened.";

    // From here on the browser reports a failure, which the row has to tell.
    browserStarts = false;
    Drive::click(action(window, "Volcans et séismes", "Ouvrir dans le navigateur"));
    EXPECT_TRUE(
        Drive::labels(Drive::find(window, "Volcans et séismes")).contains("Le navigateur n’a pas pu être ouvert."));

    Drive::click(window, "Filtrer par catégorie");
    Drive::chooseMenuItem("Modèles");
    // Of the three results, the Auvergne page alone is in the "models" category.
    awaitLabel(window, "1 résultat dans Modèles.");
    EXPECT_FALSE(Drive::labels(window).contains("Volcans et séismes"));

    Drive::click(window, "Effacer la recherche");
    EXPECT_TRUE(showsAddButton(window));
    EXPECT_TRUE(Drive::labels(window).contains("Moments"));
}

TEST_F(SiteSearchWindowTest, FurtherResultsComeOnRequest)
{
    EditorView *window = open();
    Drive::click(Drive::find<SearchField>(window, "Rechercher sur le site"));
    Drive::type("fiche");
    awaitLabel(window, "25 résultats.");
    // The total already says 25, but sheet 21 is not loaded until more is asked for.
    EXPECT_FALSE(Drive::labels(window).contains("Fiche 21"));
    Drive::click(window, "Afficher plus de résultats");
    awaitLabel(window, "Fiche 25");
    // With the last sheet shown nothing remains to fetch, so the button must disappear.
    Drive::await("the button to go", [&] {
        return std::ranges::none_of(window->findChildren<QAbstractButton *>(), [](QAbstractButton *button) {
            return button->isVisible() && button->accessibleName() == "Afficher plus de résultats";
        });
    });
}

TEST_F(SiteSearchWindowTest, ClosingTheWindowOrQuittingDuringASearchHangsUp)
{
    site.holdsSearches = true;
    // Closing the window and quitting are tried in turn, each on an application of its own.
    for (const Qt::Key key : {Qt::Key_W, Qt::Key_Q}) {
        EditorView *window = open();
        hasFinished = false;
        // The signal belongs to the new application, so it is connected again in each round, after
        // the flag is cleared.
        QObject::connect(app.get(), &TrevaluneApp::finished, [this] { hasFinished = true; });
        Drive::click(Drive::find<SearchField>(window, "Rechercher sur le site"));
        Drive::type("volcans");
        Drive::await("the search", [this] { return !site.heldSearches.isEmpty(); });
        Drive::press(Qt::CTRL | key);
        if (key == Qt::Key_Q) {
            Drive::await("the end", [this] { return hasFinished; });
            // Done after quitting alone. With Ctrl+W the application lives on, so the closed
            // window itself must have ended the search.
            app.reset();
        }
        // Taking the reply out empties the list, so the wait of the second round cannot be
        // satisfied by the first search.
        const LoopbackServer::Reply search = site.heldSearches.takeFirst().reply;
        EXPECT_TRUE(Drive::waitUntil([&] { return !search.isOpen(); }));
    }
}
