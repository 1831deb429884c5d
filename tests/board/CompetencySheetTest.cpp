/*
 * Opens the competency sheet over a window and works it like a user, by clicks, keys and menus.
 * The sheet reads and writes one activity through a binding, so a test can check the stored list
 * right after a tick and can also replace the activity under the open sheet. Filters are judged by
 * the rows still visible and by the labels shown.
 */
#include "board/competencies/CompetencySheet.h"

#include "board/competencies/CompetencyRow.h"
#include "support/Drive.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "ui/ChoicePicker.h"
#include "ui/SearchField.h"

namespace {

// The accessible name of the row whose stored id is "crcn-3-4".
constexpr auto programming = "CRCN/Pix · Création de contenus, 3.4, Programmer";

class CompetencyPicking : public testing::Test
{
protected:
    // The activity is set before the sheet is built, and holds no field but the list given.
    void open(const char *tools, const Result<CompetencyCatalog> &catalog = CompetencyCatalog::bundled())
    {
        activity.set({{{{"tools", json(tools)}}}});
        window.resize(1320, 840);
        Drive::activate(&window);
        (new CompetencySheet(activity, &window, catalog))->open();
        sheet = Drive::window<CompetencySheet>();
    }

    void choose(const QString &picker, const QString &item) const
    {
        Drive::click(sheet, picker);
        Drive::chooseMenuItem(item);
    }

    [[nodiscard]] bool shows(const QString &text) const { return Drive::labels(sheet).contains(text); }

    [[nodiscard]] qsizetype rowCount() const
    {
        // Rows that are filtered out may remain as hidden children, so visibility is what counts.
        return std::ranges::count_if(sheet->findChildren<CompetencyRow *>(), &QWidget::isVisible);
    }

    Binding<Activity> activity = Binding<Activity>::holding({});
    QWidget window;
    // Turns null when the sheet is deleted, which is how the tests see that it has closed.
    QPointer<CompetencySheet> sheet;
};

}

TEST_F(CompetencyPicking, TicksAreWrittenAtOnceAndSpareWhatTheCatalogueLacks)
{
    // The number and the unknown id count, the repeated id counts once: 3.
    open(R"(["crcn-3-4", 7, "inconnue", "crcn-3-4"])");
    EXPECT_TRUE(shows("3 compétence(s) sélectionnée(s)"));

    // Unticking removes both copies of the id and leaves the other entries in order. Ticking again
    // appends a single one.
    Drive::click(sheet, programming);
    EXPECT_EQ(activity.get().fields["tools"], json(R"([7, "inconnue"])"));
    EXPECT_TRUE(shows("2 compétence(s) sélectionnée(s)"));
    Drive::press(Qt::Key_Space);
    EXPECT_EQ(activity.get().fields["tools"], json(R"([7, "inconnue", "crcn-3-4"])"));

    // The new activity has no list at all. The open row must lose its tick, and closing must not
    // write an empty list.
    activity.set({{{{"id", "a"}}}});
    EXPECT_FALSE(Drive::find<CompetencyRow>(sheet, programming)->isChecked());
    Drive::press(Qt::Key_Return);
    EXPECT_TRUE(Drive::waitUntil([&] { return sheet.isNull(); }));
    EXPECT_FALSE(activity.get().fields.contains("tools"));
}

TEST_F(CompetencyPicking, FiltersByFrameworkAndDomain)
{
    open("[]");
    const auto *domain = Drive::find<ChoicePicker>(sheet, "Domaine");
    EXPECT_FALSE(domain->isEnabled());
    EXPECT_TRUE(shows("GreenComp"));

    choose("Référentiel", "GreenComp");
    choose("Domaine", "Agir pour la durabilité");
    EXPECT_EQ(rowCount(), 3);
    EXPECT_TRUE(shows("3 résultat(s)"));
    EXPECT_FALSE(shows("GreenComp"));

    // Domains depend on the framework, so choosing another one drops the domain picked before.
    choose("Référentiel", "PER romand");
    EXPECT_EQ(domain->shownText(), "Tous les domaines");
    EXPECT_EQ(rowCount(), 5);

    auto *reset = Drive::find<QAbstractButton>(sheet, "Réinitialiser");
    Drive::click(reset);
    EXPECT_EQ(rowCount(), CompetencyCatalog::bundled()->competencies.size());
    EXPECT_FALSE(reset->isVisible());
}

TEST_F(CompetencyPicking, FiltersByWordsAndBySelection)
{
    open(R"(["crcn-3-4"])");
    // Nothing is clicked first, so the search field must have the keyboard on opening.
    Drive::type("NETIQUETTE");
    EXPECT_EQ(rowCount(), 1);
    // This adds to the first word. Were one matching word enough, the row would stay.
    Drive::type(" zzz");
    EXPECT_TRUE(shows("Essayez un autre mot-clé ou élargissez les filtres."));

    Drive::click(sheet, "Effacer la recherche");
    EXPECT_EQ(Drive::find<SearchField>(sheet)->text(), "");
    Drive::click(sheet, "Afficher la sélection");
    EXPECT_EQ(rowCount(), 1);
    // With the selection filter on, an unticked row leaves the list at once.
    Drive::click(sheet, programming);
    EXPECT_TRUE(shows("0 résultat(s)"));
    EXPECT_TRUE(shows("Modifiez les filtres ou désactivez « Afficher la sélection »."));
}

TEST_F(CompetencyPicking, SaysWhyTheCatalogueIsMissing)
{
    const ScratchFolder empty;
    // Loading from an empty folder fails, and the sheet receives that failure. It must explain it
    // and still count the stored ids.
    open(R"(["crcn-3-4"])", CompetencyCatalog::load(Bundle(empty.path())));
    EXPECT_TRUE(shows("Le catalogue de compétences est absent de l’application."));
    EXPECT_TRUE(shows("1 compétence(s) sélectionnée(s)"));
    Drive::click(sheet, "Terminé");
    EXPECT_TRUE(Drive::waitUntil([&] { return sheet.isNull(); }));
}
