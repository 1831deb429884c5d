#include "document/DocumentRescue.h"

#include "document/ScenarioFolder.h"
#include "support/DocumentTesting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

/// Another program that saves files: it writes their drafts, says so, and puts them in place when it is told to.
class Saver
{
public:
    explicit Saver(const QList<std::pair<QString, QByteArray>> &files)
    {
        int ready[2];
        int go[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(go, O_CLOEXEC) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            ::_exit(save(files, ready[1], go[0]));
        }
        ::close(ready[1]);
        ::close(go[0]);
        m_go = go[1];
        char signal = 0;
        m_isWriting = m_child > 0 && ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
    }

    ~Saver() { kill(); }

    /// True while the drafts are written and not in place yet.
    [[nodiscard]] bool isWriting() const { return m_isWriting; }

    /// True when the program has put every draft in its file's place.
    bool finish()
    {
        const bool isTold = ::write(m_go, "x", 1) == 1;
        return isTold && exitStatus() == 0;
    }

    /// Stops the program where it is, as a power cut or the system would.
    void kill()
    {
        if (m_child > 0)
            ::kill(m_child, SIGKILL);
        exitStatus();
    }

private:
    static int save(const QList<std::pair<QString, QByteArray>> &files, int ready, int go)
    {
        try {
            std::vector<std::unique_ptr<Files::Draft>> drafts;
            for (const auto &[path, bytes] : files)
                drafts.push_back(std::make_unique<Files::Draft>(path, bytes));
            char signal = 0;
            if (::write(ready, "x", 1) != 1 || ::read(go, &signal, 1) != 1)
                return 1;
            for (const std::unique_ptr<Files::Draft> &draft : drafts)
                draft->commit();
            return 0;
        } catch (const UserError &) {
            return 1;
        }
    }

    int exitStatus()
    {
        int status = -1;
        if (m_child > 0 && ::waitpid(m_child, &status, 0) == m_child)
            m_child = 0;
        if (m_go >= 0)
            ::close(m_go);
        m_go = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t m_child = -1;
    int m_go = -1;
    bool m_isWriting = false;
};

struct DocumentRescueTest : testing::Test
{
    DocumentRescueTest() { preferences.setValue(ScenarioFolder::preferenceKey, folder.path()); }

    [[nodiscard]] QStringList drafts() const { return folder.entries().filter(".tmp"); }

    const ScratchFolder folder;
    const ScratchFolder elsewhere;
    Preferences preferences{elsewhere.path("preferences.conf")};
};

/// Dates the file a second later than the other, as a later save would.
void makeLater(const QString &path, const QString &other)
{
    struct stat status
    {
    };
    ::stat(QFile::encodeName(other).constData(), &status);
    const timespec times[2] = {{status.st_atim.tv_sec + 1, 0}, {status.st_mtim.tv_sec + 1, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

}

TEST_F(DocumentRescueTest, WhatAStoppedSaveLeftIsRescuedWhenItIsNewerThanItsFile)
{
    const QString plan = folder.write("Plan.json", fileOf(titled("Plan")));
    const QString other = folder.write("Autre.json", fileOf(titled("Autre")));
    const QString page = folder.write("Plan.html", "<p>ancienne page</p>");
    Saver saver({{plan, fileOf(titled("Plan revu"), someIdentity)},
                 {other, fileOf(titled("Autre revu"))},
                 {page, "<p>nouvelle page</p>"}});
    ASSERT_TRUE(saver.isWriting());
    saver.kill();
    ASSERT_EQ(drafts().size(), 3);
    // A later save of this file holds more than what the stopped one wrote.
    folder.write("Autre.json", fileOf(titled("Autre enregistré")));
    makeLater(other, drafts().filter("Autre.json").value(0).prepend(folder.path() + '/'));

    DocumentRescue::keepLeftovers(preferences);

    EXPECT_EQ(folder.entries(), (QStringList{"Autre.json", "Plan.html", "Plan.json", "Récupéré — Plan revu.json"}));
    EXPECT_EQ(savedAt(plan), titled("Plan"));
    EXPECT_EQ(savedAt(other), titled("Autre enregistré"));
    // The copy is the teacher's own, linked to no account.
    EXPECT_EQ(savedAt(folder.path("Récupéré — Plan revu.json")), titled("Plan revu"));
    EXPECT_EQ(DocumentRescue::takeFiles(preferences), QStringList{folder.path("Récupéré — Plan revu.json")});
}

TEST_F(DocumentRescueTest, ADraftThatAnotherProgramIsWritingIsLeftAlone)
{
    const QString plan = folder.write("Plan.json", fileOf(titled("Plan")));
    Saver saver({{plan, fileOf(titled("Plan revu"))}});
    ASSERT_TRUE(saver.isWriting());

    DocumentRescue::keepLeftovers(preferences);
    EXPECT_EQ(drafts().size(), 1);
    EXPECT_TRUE(DocumentRescue::takeFiles(preferences).isEmpty());

    ASSERT_TRUE(saver.finish());
    EXPECT_EQ(folder.entries(), QStringList{"Plan.json"});
    EXPECT_EQ(savedAt(plan), titled("Plan revu"));
}

TEST_F(DocumentRescueTest, OnlyOurOwnDraftsAreTouched)
{
    const QStringList others{".trevalune-pas-un-identifiant.tmp", ".autre-3F2504E0-4F89-41D3-9A0C-0305E82C3301.tmp",
                             "notes.tmp"};
    for (const QString &name : others)
        folder.write(name, fileOf(titled("Autre")));
    // Written by earlier versions, the name of a draft did not tell whose it was.
    folder.write(".trevalune-3F2504E0-4F89-41D3-9A0C-0305E82C3301.tmp", fileOf(titled("Ancien")));

    DocumentRescue::keepLeftovers(preferences);

    QStringList expected = QStringList(others) << "Récupéré — Ancien.json";
    expected.sort();
    EXPECT_EQ(folder.entries(), expected);
}
