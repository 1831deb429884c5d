/*
 * Drives the export sheet with clicks and keys, as a teacher would, then looks at its labels and
 * at the files it wrote. A test calls `open` first, since that sets the `sheet` the other helpers
 * work on, and waits with `awaitClosing` before it opens another. Exports go to one scratch folder
 * and preferences to a second, so the listing of the first shows exported files alone. The
 * preferences outlive a sheet, which lets a test follow the remembered folder from one sheet to
 * the next.
 */
#include "interchange/views/ScenarioExportView.h"

#include "core/Files.h"
#include "core/Preferences.h"
#include "interchange/ScenarioImporter.h"
#include "support/DiskFaults.h"
#include "support/Drive.h"
#include "support/SampleScenarios.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "ui/FileChooser.h"

#include <QFileDialog>
#include <QLineEdit>

namespace {

class ExportSheet : public testing::Test
{
protected:
    void open(const Scenario &scenario) { open(scenario, preferences); }

    // Takes the preferences as an argument so that a test can open the sheet as a later launch
    // would see it.
    void open(const Scenario &scenario, Preferences &kept)
    {
        window.resize(900, 700);
        Drive::activate(&window);
        (new ScenarioExportView(scenario, kept, &window))->open();
        sheet = Drive::window<ScenarioExportView>();
    }

    void chooseFormat(const QString &label)
    {
        Drive::click(sheet, "Format");
        Drive::chooseMenuItem(label);
    }

    /// Gives the folder in which the open file dialog starts, and cancels it.
    QString cancelStartFolder()
    {
        // Read before Escape, which closes the dialog. The sheet is then activated again so that
        // the next keys and clicks reach it.
        const QString start = Drive::window<QFileDialog>()->directory().absolutePath();
        Drive::press(Qt::Key_Escape);
        Drive::activate(sheet);
        return start;
    }

    /// Gives the name that the open file dialog proposes, and cancels it.
    QString cancelProposedName()
    {
        const QString name = Drive::window<QFileDialog>()->findChild<QLineEdit *>("fileNameEdit")->text();
        Drive::press(Qt::Key_Escape);
        Drive::activate(sheet);
        return name;
    }

    // Looks for a fragment in the labels joined together, so `text` need not be a whole label.
    [[nodiscard]] bool shows(const QString &text) const { return Drive::labels(sheet).join('\n').contains(text); }

    void awaitClosing()
    {
        // A closed sheet may be merely hidden or already deleted. The `QPointer` turns null in the
        // second case, so both can be tested without touching a dead object.
        Drive::await("the sheet to close", [this] { return !sheet || !sheet->isVisible(); });
    }

    ScratchFolder folder;
    ScratchFolder settings;
    // Needs the path of `settings`, so it must be declared after it. It also stands before
    // `window`, because members are destroyed in reverse order and a sheet still owned by the
    // window refers to these preferences.
    Preferences preferences{settings.path("preferences.conf")};
    QWidget window;
    QPointer<ScenarioExportView> sheet;
};

}

TEST_F(ExportSheet, StartsOnTheWholeScenarioAsJson)
{
    open(SampleScenarios::lesson());
    EXPECT_TRUE(shows("Moments à exporter (4/4)"));
    EXPECT_TRUE(shows("Toutes les informations du scénario pédagogique."));
    // Return alone must start the export, and the name typed without a suffix gains ".json".
    Drive::press(Qt::Key_Return);
    Drive::chooseFile(folder.path("plan"));
    awaitClosing();
    EXPECT_EQ(Files::read(folder.path("plan.json")), JSON::pretty(SampleScenarios::lesson().fields));
}

TEST_F(ExportSheet, WritesTheChosenMomentsForTheStudents)
{
    open(SampleScenarios::generated(200));
    Drive::click(sheet, "Élève");
    chooseFormat("Word");
    // Clicking a moment takes it out of the choice. Dropping the first and the last of 40 leaves
    // 38, and the file must then begin with "Étape 2".
    Drive::click(sheet, "Étape 1");
    Drive::click(sheet, "Étape 40");
    EXPECT_TRUE(shows("Moments à exporter (38/40)"));
    EXPECT_TRUE(shows("Les moments, les activités et les consignes destinées aux élèves."));
    Drive::click(sheet, "Exporter…");
    Drive::chooseFile(folder.path("fiche.docx"));
    awaitClosing();

    // The Word file is read back through the importer, so this also checks that the two agree on
    // the format.
    const Scenario written = ScenarioImporter::decode(Files::read(folder.path("fiche.docx")), "fiche.docx");
    ASSERT_EQ(written.moments().size(), 38);
    EXPECT_EQ(written.moments().first()["title"], "Étape 2");
    // The version for students must carry no description.
    EXPECT_EQ(written.activities().first()["description"], "");
}

TEST_F(ExportSheet, NeedsAMomentOnlyWhenTheScenarioHasSome)
{
    Scenario scenario = Scenario::blank();
    open(scenario);
    EXPECT_TRUE(shows("Moments à exporter (0/0)"));
    // With no moments at all there is nothing to choose, so the export stays possible. With one
    // moment, taking it out disables the button and choosing it again enables it.
    EXPECT_TRUE(Drive::find(sheet, "Exporter…")->isEnabled());
    Drive::click(sheet, "Fermer");
    awaitClosing();

    scenario.setMoments({Moment::blank("")});
    open(scenario);
    Drive::click(sheet, "Sans titre");
    EXPECT_FALSE(Drive::find(sheet, "Exporter…")->isEnabled());
    Drive::click(sheet, "Sans titre");
    EXPECT_TRUE(Drive::find(sheet, "Exporter…")->isEnabled());
}

TEST_F(ExportSheet, ProposesANameFromTheTitle)
{
    // The slash cannot be part of a file name and becomes a hyphen, while the colon and the dot
    // stay. An empty title falls back to "scenario".
    const std::pair<QString, QString> cases[] = {{"4e/3e : v1.2", "4e-3e : v1.2 — élèves.csv"},
                                                 {"", "scenario — élèves.csv"}};
    for (const auto &[title, name] : cases) {
        Scenario scenario = Scenario::blank();
        scenario.setMetaValue("name", title);
        open(scenario);
        Drive::click(sheet, "Élève");
        chooseFormat("CSV");
        Drive::click(sheet, "Exporter…");
        EXPECT_EQ(cancelProposedName(), name);
        // The first Escape, in the helper, closed the file dialog; this one closes the sheet
        // before the next title is tried.
        Drive::press(Qt::Key_Escape);
        awaitClosing();
    }
}

TEST_F(ExportSheet, ShowsAFailedWriteAndLetsTheTeacherTryAgain)
{
    open(SampleScenarios::lesson());
    {
        // The fault lasts as long as this object, so the braces decide which export fails: the one
        // inside does, the later one succeeds.
        const FullDisk fullDisk;
        Drive::click(sheet, "Exporter…");
        Drive::chooseFile(folder.path("plan.json"));
        Drive::await("the error", [this] { return shows("plan.json"); });
    }
    // A failed write must leave nothing behind, not even a partial file.
    EXPECT_EQ(folder.entries(), QStringList());
    Drive::activate(sheet);
    Drive::click(sheet, "Exporter…");
    (void)cancelProposedName();
    // Cancelling the next file dialog does not clear the error.
    EXPECT_TRUE(shows("plan.json"));

    Drive::click(sheet, "Exporter…");
    Drive::chooseFile(folder.path("plan.json"));
    awaitClosing();
    EXPECT_EQ(folder.entries(), QStringList{"plan.json"});
}

TEST_F(ExportSheet, OpensItsFileDialogWhereTheLastExportWent)
{
    const QString elsewhere = folder.path("cours/4e");
    ASSERT_TRUE(QDir().mkpath(elsewhere));

    open(SampleScenarios::lesson());
    Drive::click(sheet, "Exporter…");
    // No export has been made yet, so the dialog starts in the documents folder.
    EXPECT_EQ(cancelStartFolder(), FileChooser::documentsFolder());
    Drive::click(sheet, "Exporter…");
    Drive::chooseFile(elsewhere + "/plan.json");
    awaitClosing();

    // A new sheet starts afresh but for the folder, which the next launch remembers too.
    Preferences relaunched(settings.path("preferences.conf"));
    // `relaunched` was built from the same file after the export, so it knows only what was saved
    // to disk, while `preferences` is the object the first sheet used.
    for (Preferences *kept : {&preferences, &relaunched}) {
        open(SampleScenarios::lesson(), *kept);
        EXPECT_TRUE(shows("Toutes les informations du scénario pédagogique."));
        Drive::click(sheet, "Exporter…");
        EXPECT_EQ(cancelStartFolder(), elsewhere);
        Drive::press(Qt::Key_Escape);
        awaitClosing();
    }

    // Once the remembered folder is gone, the dialog must fall back to the documents folder.
    ASSERT_TRUE(QDir(folder.path("cours")).removeRecursively());
    open(SampleScenarios::lesson());
    Drive::click(sheet, "Exporter…");
    EXPECT_EQ(cancelStartFolder(), FileChooser::documentsFolder());
}
