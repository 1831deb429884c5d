/*
 * Edits a scenario through the editor window and then reads the file back from disk, so that what
 * is shown and what is saved can be told apart. Some tests make the two diverge by writing
 * Plan.json from outside while an edit waits. Others make writing fail for as long as a fault
 * object lives, and follow the banner or the questions that result. The scope of such an object
 * therefore decides which steps meet the failure.
 */
#include "app/AppTest.h"
#include "app/editor/SaveProblemBanner.h"
#include "support/DiskFaults.h"
#include "ui/NumberField.h"

namespace {

struct SavingTest : AppTest
{
    [[nodiscard]] QString bannerText() const
    {
        return Drive::labels(Drive::find<SaveProblemBanner>(editor())).join(' ');
    }

    /// Another program writes just after an edit, before that edit is saved.
    void collide(const QString &here, const QString &outside) const
    {
        // The edit comes first, so that the outside version lands while the document still has
        // something unsaved.
        editor()->document().scenario().set(titled(here));
        folder.write("Plan.json", fileOf(titled(outside)));
    }

    [[nodiscard]] double savedDuration() const { return savedAt(plan).activities().first().duration(); }
};

}

TEST_F(SavingTest, WhatIsStillBeingTypedIsSavedAtSaveCloseQuitAndTermination)
{
    const std::function<void()> endings[] = {
        [] { Drive::press(Qt::CTRL | Qt::Key_S); },
        [] { Drive::press(Qt::CTRL | Qt::Key_W); },
        [] { Drive::press(Qt::CTRL | Qt::Key_Q); },
        [this] { app->terminate(); },
    };
    for (const auto &end : endings) {
        Drive::replaceText(Drive::find<NumberField>(launchOn(titled("Plan"))), "42");
        // Proves that 42 is still in the field alone. Had typing already changed the document, the
        // endings would have nothing left to commit.
        ASSERT_EQ(shown(), titled("Plan"));
        end();
        EXPECT_EQ(savedDuration(), 42);
    }
}

TEST_F(SavingTest, UndoKeepsALaterChangeMadeByAnotherProgram)
{
    const auto longer = [](const Scenario &base) {
        return SampleScenarios::withActivityValue(base, "a0", "duration", 77);
    };
    Drive::click(launchOn(titled("Plan")), "Ajouter un moment");
    ASSERT_TRUE(Drive::waitUntil([&] { return savedAt(plan).moments().size() == 3; }));
    // Built on the saved file, not on the first plan, so that the outside version keeps the added
    // moment and differs in the duration alone.
    folder.write("Plan.json", fileOf(longer(savedAt(plan))));
    ASSERT_TRUE(Drive::waitUntil([&] { return shown().activities().first().duration() == 77; }));

    Drive::press(Qt::CTRL | Qt::Key_Z);
    // Undo takes back the third moment but leaves the 77 that came from outside.
    EXPECT_TRUE(Drive::waitUntil([&] { return savedAt(plan) == longer(titled("Plan")); }));
}

TEST_F(SavingTest, TheTeacherSettlesACollisionWithAnotherProgram)
{
    launchOn(titled("Autre nom"));
    collide("Ici", "Ailleurs");
    EXPECT_TRUE(bannerText().contains("modifié par une autre application"));
    EXPECT_EQ(savedAt(plan).name(), "Ailleurs");
    Drive::click(editor(), "Recharger");
    EXPECT_EQ(shown().name(), "Ailleurs");

    collide("Ici encore", "Ailleurs encore");
    Drive::click(editor(), "Garder ma version");
    EXPECT_EQ(savedAt(plan).name(), "Ici encore");

    QFile::remove(plan);
    Drive::click(editor(), "Recréer le fichier");
    EXPECT_EQ(savedAt(plan).name(), "Ici encore");
    EXPECT_FALSE(editor()->findChild<SaveProblemBanner *>()->isVisible());
}

TEST_F(SavingTest, AFullDiskIsShownAndKeepsTheWindowOpenUntilThereIsRoom)
{
    launchOn(titled("Autre nom"));
    {
        // Lasts until the closing brace, so the copy saved elsewhere fails for want of room as
        // well.
        const FullDisk fault;
        retitle("Précieux");
        EXPECT_TRUE(bannerText().contains("plus assez de place"));
        Drive::press(Qt::CTRL | Qt::Key_W);
        EXPECT_TRUE(answer("Enregistrer sous…").contains("plus assez de place"));
        Drive::chooseFile(elsewhere.path("Copie.json"));
        EXPECT_TRUE(answer("Fermer").contains("plus assez de place"));
    }
    // The failed attempts have left the earlier file whole.
    EXPECT_EQ(savedAt(plan), titled("Autre nom"));
    EXPECT_TRUE(editor()->close());
    EXPECT_EQ(savedAt(plan), titled("Précieux"));
}

TEST_F(SavingTest, QuittingAsksAboutEachDocumentThatCannotBeSaved)
{
    launchOn(titled("Autre nom"));
    const UnwritableFolder fault(folder.path());
    retitle("Précieux");
    app->documents().openUntitled({titled("Brouillon"), true});
    retitle("Sans valeur");

    Drive::press(Qt::CTRL | Qt::Key_Q);
    answer("Annuler");
    EXPECT_EQ(app->documents().documents().size(), 2);

    chooseCommand(editor(), "Fichier", "Quitter");
    // The questions start with the document opened last: first the untitled one, then the plan.
    EXPECT_TRUE(answer("Ne pas enregistrer").contains("Sans titre"));
    EXPECT_TRUE(answer("Enregistrer sous…").contains("autorisation"));
    EXPECT_FALSE(hasFinished);
    Drive::chooseFile(elsewhere.path("Copie.json"));
    EXPECT_TRUE(Drive::waitUntil([&] { return hasFinished; }));
    EXPECT_EQ(savedAt(elsewhere.path("Copie.json")), titled("Précieux"));
    EXPECT_EQ(savedAt(plan), titled("Autre nom"));
}

TEST_F(SavingTest, WorkThatATerminationCannotSaveComesBackAtTheNextLaunch)
{
    launchOn(titled("Plan"));
    collide("Ici", "Ailleurs");
    app->terminate();
    EXPECT_TRUE(hasFinished);
    // A termination leaves the collision unsettled, so the other program's version must stay in
    // the file.
    EXPECT_EQ(savedAt(plan).name(), "Ailleurs");

    launch();
    EXPECT_TRUE(answer("Fermer").contains(folder.path("Récupéré — Ici.json")));
    EXPECT_EQ(shown(), titled("Ici"));
}
