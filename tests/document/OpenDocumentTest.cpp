/*
 * Checks when an OpenDocument writes its file, and that neither a failed save, another program's
 * change nor a sudden kill loses work. Edits go through the scenario binding; a save then follows
 * by itself while the event loop runs, or at once through autosave(). Its outcome is read from
 * problem(), hasUnsavedWork() and the bytes on disk. Fault objects make the disk fail for as long
 * as their block lasts.
 */
#include "document/OpenDocument.h"

#include "core/Uuid.h"
#include "document/ScenarioDocument.h"
#include "support/DiskFaults.h"
#include "support/DocumentTesting.h"

#include <QRandomGenerator>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <sys/mman.h>
#include <sys/wait.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace {

// In milliseconds. Waits end as soon as their condition holds, so a long limit costs time only
// when a test fails.
constexpr int patience = 60'000;

struct OpenDocumentTest : testing::Test
{
    void retitle(const QString &title) { document.scenario().set(titled(title)); }
    [[nodiscard]] QString title() { return document.scenario().get().name(); }

    void expectProblem(SaveProblem::Kind kind, const QString &words)
    {
        // The problem is looked at right after this call, without running the event loop.
        document.autosave();
        ASSERT_TRUE(document.problem());
        EXPECT_EQ(document.problem()->kind, kind);
        EXPECT_TRUE(document.problem()->message.contains(words)) << qPrintable(document.problem()->message);
        EXPECT_TRUE(document.hasUnsavedWork());
    }

    const ScratchFolder folder;
    // Compact, whereas a save indents its JSON, so that even a needless rewrite of the same
    // scenario would change the bytes.
    const QByteArray original = JSON::compact(titled("Un").fields);
    const QString path = folder.write("Plan.json", original);
    OpenDocument document{DocumentFile(path)};
};

Scenario version(int number)
{
    // The generated part changes with each number: 3, 4 and 5 give 20, 80 and 140. A mix of two
    // successive versions would therefore equal neither.
    return titled(QString::number(number), SampleScenarios::generated(20 + 60 * (number % 3)));
}

[[noreturn]] void editForever(const QString &path, std::atomic<int> &lastSaved)
{
    OpenDocument document{DocumentFile(path)};
    // Goes on from the number in the file's title, so each child continues where the killed one
    // stopped.
    for (int number = document.scenario().get().name().toInt() + 1;; ++number) {
        document.scenario().set(version(number));
        document.autosave();
        // Stored after the save has returned: the file is never behind this number, but it can be
        // one ahead.
        lastSaved = number;
    }
}

}

TEST_F(OpenDocumentTest, OnlyEditsAreWrittenAndByThemselves)
{
    document.autosave();
    EXPECT_EQ(Files::read(path), original);

    retitle("Deux");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !document.hasUnsavedWork(); }, patience));
    EXPECT_EQ(savedAt(path), titled("Deux"));
}

TEST_F(OpenDocumentTest, TypingWithoutAPauseIsStillSaved)
{
    int keystrokes = 0;
    const auto typeUntilSaved = [&] {
        // The wait calls this again and again, and each call is a new edit, so a save that needed
        // a pause would never come.
        retitle(QString::number(++keystrokes));
        return Files::read(path) != original;
    };
    EXPECT_TRUE(QTest::qWaitFor(typeUntilSaved, patience));
}

/// A save after a pause writes in the background. Here its thread is held up while the edits go on: none of them is
/// taken for saved before it is, and the last one reaches the file.
TEST_F(OpenDocumentTest, EditsMadeWhileASaveIsWritingAreSavedAfterIt)
{
    QThreadPool &pool = *QThreadPool::globalInstance();
    QSemaphore held;
    // One task for each thread of the pool, so a background save has to queue until the semaphore
    // is released.
    for (int thread = 0; thread < pool.maxThreadCount(); ++thread)
        pool.start([&] { held.acquire(); });

    retitle("Deux");
    // Long enough for the pause to end and the save to be asked for, while the file cannot change
    // yet.
    QTest::qWait(1000);
    EXPECT_EQ(Files::read(path), original);
    retitle("Trois");
    EXPECT_TRUE(document.hasUnsavedWork());

    held.release(pool.maxThreadCount());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !document.hasUnsavedWork(); }, patience));
    EXPECT_EQ(savedAt(path), titled("Trois"));
}

TEST_F(OpenDocumentTest, ASaveAfterAPauseThatFailsIsShownAndTriedAgain)
{
    {
        const FullDisk fault;
        retitle("Deux");
        ASSERT_TRUE(QTest::qWaitFor([&] { return document.problem().has_value(); }, patience));
        EXPECT_EQ(document.problem()->kind, SaveProblem::Kind::Failed);
        EXPECT_TRUE(document.problem()->message.contains("plus assez de place"));
        EXPECT_TRUE(document.hasUnsavedWork());
        EXPECT_EQ(Files::read(path), original);
    }
    // The fault ended with the block, and no edit is made here: the document tries again on its
    // own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !document.hasUnsavedWork(); }, patience));
    EXPECT_EQ(savedAt(path), titled("Deux"));
}

TEST_F(OpenDocumentTest, AFailedSaveKeepsTheOldFileAndIsTriedAgain)
{
    retitle("Deux");
    {
        const FullDisk fault;
        expectProblem(SaveProblem::Kind::Failed, "plus assez de place");
    }
    {
        const UnwritableFolder fault(folder.path());
        expectProblem(SaveProblem::Kind::Failed, "autorisation");
    }
    EXPECT_EQ(Files::read(path), original);
    // The failed saves left no draft beside the file.
    EXPECT_EQ(folder.entries(), QStringList{"Plan.json"});

    EXPECT_TRUE(QTest::qWaitFor([&] { return !document.hasUnsavedWork(); }, patience));
    EXPECT_EQ(savedAt(path), titled("Deux"));
}

TEST_F(OpenDocumentTest, ASaveThatReachedTheFileBeforeItFailedIsNotTakenForAnotherProgramsChange)
{
    retitle("Deux");
    {
        // The new file gets into place before this fault makes the save fail, so the document
        // reports a failure although Deux is on disk.
        const UnreadableFolder fault(folder.path());
        expectProblem(SaveProblem::Kind::Failed, "autorisation");
    }
    EXPECT_EQ(savedAt(path), titled("Deux"));

    retitle("Trois");
    // The file no longer holds what the last successful save left. The document must know its own
    // Deux there, or it would report a change from outside.
    document.autosave();
    EXPECT_FALSE(document.problem()) << qPrintable(document.problem()->message);
    EXPECT_EQ(savedAt(path), titled("Trois"));
    EXPECT_FALSE(document.hasUnsavedWork());
}

TEST_F(OpenDocumentTest, AScenarioTooLargeToReopenIsNotWritten)
{
    // The title alone fills the limit, and the rest of the scenario takes it over.
    retitle(QString(Scenario::maximumBytes, 'x'));
    expectProblem(SaveProblem::Kind::Failed, "Le document dépasse 20 Mo.");
    EXPECT_EQ(Files::read(path), original);
}

TEST_F(OpenDocumentTest, WithoutEditsItFollowsWhatAnotherProgramWrites)
{
    retitle("Deux");
    document.autosave();
    // Twice, because the document must go on watching after the first change.
    for (const char *outside : {"Trois", "Quatre"}) {
        folder.write("Plan.json", fileOf(titled(outside)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return title() == outside; }, patience));
        EXPECT_FALSE(document.hasUnsavedWork());
    }
}

TEST_F(OpenDocumentTest, WhenBothChangedNeitherVersionIsLost)
{
    retitle("Ici");
    folder.write("Plan.json", fileOf(titled("Ailleurs")));
    expectProblem(SaveProblem::Kind::ChangedOutside, "autre application");
    EXPECT_EQ(title(), "Ici");
    EXPECT_EQ(savedAt(path).name(), "Ailleurs");

    // Reloading takes the file's version as an undo step, so the version edited here can still be
    // brought back.
    document.reload();
    EXPECT_EQ(title(), "Ailleurs");
    EXPECT_FALSE(document.hasUnsavedWork());
    document.history().undo();
    EXPECT_EQ(title(), "Ici");
}

/// A save after a pause reads the file back in another thread before it writes there.
TEST_F(OpenDocumentTest, ASaveAfterAPauseLeavesAnotherProgramsChangeAlone)
{
    retitle("Ici");
    folder.write("Plan.json", fileOf(titled("Ailleurs")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return document.problem().has_value(); }, patience));
    EXPECT_EQ(document.problem()->kind, SaveProblem::Kind::ChangedOutside);
    EXPECT_EQ(title(), "Ici");
    EXPECT_EQ(savedAt(path).name(), "Ailleurs");
    EXPECT_TRUE(document.hasUnsavedWork());
}

TEST_F(OpenDocumentTest, ADamagedOrMissingFileIsReportedAndLeftAlone)
{
    folder.write("Plan.json", "{ abîmé");
    // Nothing was edited, yet the work counts as unsaved: the file no longer holds a scenario that
    // can be read.
    expectProblem(SaveProblem::Kind::ChangedOutside, "Plan.json");
    EXPECT_NE(errorOf([&] { document.reload(); }), "");
    EXPECT_EQ(Files::read(path), "{ abîmé");

    Files::move(path, folder.path("Autre.json"));
    expectProblem(SaveProblem::Kind::Missing, "supprimé");
    // The save did not create the missing file again; that takes the explicit saveAs below.
    EXPECT_EQ(folder.entries(), QStringList{"Autre.json"});

    document.saveAs(path);
    EXPECT_EQ(savedAt(path), titled("Un"));
    EXPECT_FALSE(document.hasUnsavedWork());
}

TEST_F(OpenDocumentTest, AnotherFormatIsNeverWritten)
{
    // The bytes are those of Plan.json, so it is the extension that marks this as another format.
    const QString source = folder.write("Plan.ldj", original);
    OpenDocument imported{DocumentFile(source)};
    imported.scenario().set(titled("Deux"));
    imported.autosave();
    EXPECT_TRUE(imported.hasUnsavedWork());
    EXPECT_EQ(errorOf([&] { imported.saveAs(source); }),
              "Enregistrez le scénario importé au format JSON avec Fichier → Enregistrer sous.");
    EXPECT_EQ(Files::read(source), original);
}

TEST_F(OpenDocumentTest, KilledAtAnyInstantTheFileHoldsAWholeRecentVersion)
{
    folder.write("Plan.json", fileOf(version(0)));
    // Shared memory, because after the fork the child's writes to ordinary memory would not reach
    // this process.
    void *shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    std::atomic<int> &lastSaved = *new (shared) std::atomic<int>;

    for (int trial = 0; trial < 100; ++trial) {
        lastSaved = 0;
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
            editForever(path, lastSaved);
        const bool isSaving = QTest::qWaitFor([&] { return lastSaved > 0; }, patience);
        // Up to 20 ms, so that over the trials the kill falls at different moments of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(20'000)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Checked after the child is killed and reaped, since a failed assertion leaves the test
        // at once and would leave the child running.
        ASSERT_TRUE(isSaving);

        const Scenario reopened = DocumentFile(path).read().scenario;
        // With lastSaved at 41, a child killed after putting version 42 in place, but before
        // storing the number, leaves 42 in the file.
        ASSERT_TRUE(reopened == version(lastSaved) || reopened == version(lastSaved + 1)) << "trial " << trial;
    }
    munmap(shared, sizeof(std::atomic<int>));
}

TEST_F(OpenDocumentTest, AWorkingDocumentNamedAfterItsRecordGoesByItsTitle)
{
    const QUuid id = QUuid::createUuid();
    const SyncDocumentIdentity identity{id, "compte"};
    const QString working =
        folder.write(Uuid::text(id) + ".json", ScenarioDocument::data(titled("Volcans"), identity, false));
    // Same content and same link, but the file name is not the record's id.
    const QString mine = folder.write("Mes volcans.json", ScenarioDocument::data(titled("Volcans"), identity, false));

    OpenDocument record{DocumentFile(working)};
    EXPECT_EQ(record.displayName(), "Volcans");
    record.scenario().set(titled("  "));
    EXPECT_EQ(record.displayName(), "Sans titre");
    EXPECT_EQ(OpenDocument{DocumentFile(mine)}.displayName(), "Mes volcans")
        << "a file the teacher named keeps its name";
    EXPECT_EQ(document.displayName(), "Plan");
}
