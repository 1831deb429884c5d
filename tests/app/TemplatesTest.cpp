/*
 * Drives the template library through the application's own windows, as a user would, and compares
 * the outcome with the bundled catalogue. Most tests launch the application, open the library from
 * the launch window or the editor, then choose a card by click or by keyboard. What they check is
 * the scenario shown, the pane, and the file written in the test folder. Expected titles and
 * scenarios are looked up by template id, so the catalogue's wording can change without touching
 * the tests.
 */
#include "app/AppTest.h"
#include "app/LaunchView.h"
#include "discovery/TemplateCard.h"
#include "discovery/TemplateLibrary.h"

namespace {

// The id must exist in the bundled catalogue, because the result of the search is dereferenced
// unchecked.
const TemplateCatalog::Template &catalogued(const QString &id)
{
    return *TemplateCatalog::bundled()->find(id);
}

struct TemplatesTest : AppTest
{
    /// The titles of the cards that the filters leave in the list.
    [[nodiscard]] static QStringList cards(TemplateLibrary *library)
    {
        QStringList titles;
        // Filtered cards remain children of the library, so visibility alone tells which ones are
        // left.
        for (const TemplateCard *card : library->findChildren<TemplateCard *>()) {
            if (card->isVisible())
                titles.append(card->title());
        }
        return titles;
    }

    // The library must already be open. Waiting for it to close lets the caller look at the
    // editor, or answer a question, straight afterwards.
    static void use(const QString &id)
    {
        auto *library = Drive::window<TemplateLibrary>();
        Drive::click(library, catalogued(id).scenario.name());
        Drive::click(library, "Utiliser ce modèle");
        Drive::await("the library to close", [] { return !Drive::visibleWindow<TemplateLibrary>(); });
    }
};

}

TEST_F(TemplatesTest, ATemplateOpensAsANewFileOfTheFolder)
{
    launch();
    Drive::click(Drive::window<LaunchView>(), "Importer un modèle");
    auto *library = Drive::window<TemplateLibrary>();
    EXPECT_FALSE(Drive::find(library, "Utiliser ce modèle")->isEnabled());
    // No field is clicked first: the text has to reach the search as soon as the library opens.
    Drive::type("glace");
    EXPECT_EQ(cards(library), QStringList{catalogued("investigation-glace").scenario.name()});
    use("investigation-glace");

    EXPECT_EQ(editor()->state().pane().get(), StudioPane::Board);
    EXPECT_FALSE(Drive::visibleWindow<LaunchView>());
    // Asserted rather than expected, since front() on an empty list would be undefined.
    ASSERT_EQ(folder.entries().size(), 1);
    const Scenario saved = savedAt(folder.path(folder.entries().front()));
    // The saved file carries a hidden key that the catalogue entry lacks, so the next comparison
    // strips hidden keys first.
    EXPECT_EQ(saved.fields["_trevaluneUpload"], JSONValue(true));
    EXPECT_EQ(ScenarioDocument::withoutHiddenKeys(saved), catalogued("investigation-glace").scenario);
    EXPECT_EQ(shown(), catalogued("investigation-glace").scenario);
}

TEST_F(TemplatesTest, ATemplateIsFoundAndUsedFromTheKeyboard)
{
    launch();
    Drive::click(Drive::window<LaunchView>(), "Importer un modèle");
    (void)Drive::window<TemplateLibrary>();
    EXPECT_EQ(Drive::silentTabStops(), QStringList{});
    Drive::type("glace");
    // One card is left after the search, so a single Down chooses it and Return uses it without
    // the button.
    Drive::press(Qt::Key_Down);
    Drive::press(Qt::Key_Return);
    Drive::await("the library to close", [] { return !Drive::visibleWindow<TemplateLibrary>(); });
    EXPECT_EQ(shown(), catalogued("investigation-glace").scenario);
}

TEST_F(TemplatesTest, TheFiltersNarrowTheListAndForgetAHiddenChoice)
{
    launchOn(titled("Plan"));
    Drive::click(editor(), "Modèles");
    auto *library = Drive::window<TemplateLibrary>();
    const qsizetype all = TemplateCatalog::bundled()->templates.size();
    EXPECT_EQ(cards(library).size(), all);

    Drive::click(library, catalogued("ateliers-lire-heure").scenario.name());
    EXPECT_TRUE(Drive::find(library, "Utiliser ce modèle")->isEnabled());
    for (const QString &preview :
         {catalogued("ateliers-lire-heure").scenario.name(), QString("1. Lancer les ateliers")})
        EXPECT_TRUE(Drive::labels(library).contains(preview)) << qPrintable(preview);
    // The arrow keys move the choice from the clicked card, and the preview follows.
    Drive::press(Qt::Key_Up);
    EXPECT_TRUE(Drive::labels(library).contains(catalogued("apprentissage-par-problemes-reseau").scenario.name()));
    Drive::click(library, "Débat argumenté");
    EXPECT_EQ(cards(library), QStringList{catalogued("debat-decisions-ia").scenario.name()});
    EXPECT_FALSE(Drive::find(library, "Utiliser ce modèle")->isEnabled()) << "The chosen template is hidden.";

    // Filters combine, so the first is lifted before the level is tried alone. "Classe puzzle" is
    // then added to "Supérieur", and no template meets both.
    Drive::click(library, "Toutes les démarches");
    Drive::click(library, "Niveau");
    Drive::chooseMenuItem("Supérieur");
    EXPECT_EQ(cards(library), QStringList{catalogued("apprentissage-par-problemes-reseau").scenario.name()});
    Drive::click(library, "Classe puzzle");
    EXPECT_EQ(cards(library), QStringList());
    EXPECT_TRUE(Drive::labels(library).contains("Aucun modèle"));
    Drive::click(library, "Réinitialiser les filtres");
    EXPECT_EQ(cards(library).size(), all);
    // The click puts the focus back in the search field, from where Down chooses the first
    // template of the full list.
    Drive::click(Drive::find(library, "Rechercher un modèle"));
    Drive::press(Qt::Key_Down);
    EXPECT_TRUE(Drive::labels(library).contains(TemplateCatalog::bundled()->templates.front().scenario.name()));

    Drive::click(library, "Annuler");
    Drive::await("the library to close", [] { return !Drive::visibleWindow<TemplateLibrary>(); });
    EXPECT_EQ(shown(), titled("Plan"));
}

TEST_F(TemplatesTest, ATemplateReplacesTheScenarioAfterConfirmationInOneUndoStep)
{
    launchOn(titled("Plan"));
    Drive::press(Qt::CTRL | Qt::SHIFT | Qt::Key_M);
    use("debat-decisions-ia");
    // The question is answered after the library has closed, and refusing it leaves the open
    // scenario as it was.
    EXPECT_TRUE(answer("Annuler").startsWith("Remplacer le scénario ouvert ?"));
    EXPECT_EQ(shown(), titled("Plan"));

    Drive::click(editor(), "Modèles");
    use("debat-decisions-ia");
    answer("Remplacer");
    EXPECT_EQ(shown(), catalogued("debat-decisions-ia").scenario);
    EXPECT_EQ(editor()->state().pane().get(), StudioPane::Board);
    // "Annuler" is the undo command here, not a dialog button. A single undo must bring "Plan"
    // back whole.
    chooseCommand(editor(), "Édition", "Annuler");
    EXPECT_EQ(shown(), titled("Plan"));
}

TEST_F(TemplatesTest, ANewDocumentTakesATemplateFromItsWelcomeWithoutAsking)
{
    launch();
    chooseCommand(Drive::window<LaunchView>(), "Fichier", "Nouveau");
    Drive::click(editor(), "Importer un modèle");
    use("ateliers-lire-heure");
    // The file may appear after the library has closed, hence the polling before front() is
    // called.
    ASSERT_TRUE(Drive::waitUntil([&] { return folder.entries().size() == 1; }));
    EXPECT_EQ(ScenarioDocument::withoutHiddenKeys(savedAt(folder.path(folder.entries().front()))),
              catalogued("ateliers-lire-heure").scenario);
    EXPECT_EQ(shown(), catalogued("ateliers-lire-heure").scenario);
    EXPECT_EQ(editor()->state().pane().get(), StudioPane::Board);
}

TEST_F(TemplatesTest, AMissingCatalogueIsToldInTheLibrary)
{
    // The library is built directly on a catalogue loaded from another folder, without launching
    // the application. The flag would reveal a Return key that reaches the callback with nothing
    // chosen.
    bool used = false;
    (new TemplateLibrary([&](const Scenario &) { used = true; }, nullptr,
                         TemplateCatalog::load(Bundle(elsewhere.path()))))
        ->open();
    auto *library = Drive::window<TemplateLibrary>();
    EXPECT_TRUE(Drive::labels(library).contains("Les modèles de scénarios sont absents de l’application."));
    EXPECT_FALSE(Drive::find(library, "Utiliser ce modèle")->isEnabled());
    Drive::press(Qt::Key_Return);
    Drive::click(library, "Annuler");
    EXPECT_FALSE(used);
}
