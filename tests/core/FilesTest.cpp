#include "core/Files.h"

#include "support/DiskFaults.h"
#include "support/ScopedVariable.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Like `errorOf`, while no file may grow beyond a few bytes. Unlike permissions, this stops root too.
QString errorOnFullDisk(const auto &action)
{
    const FullDisk fault;
    return errorOf(action);
}

QString failure(const QString &action, const QString &name, const QString &reason)
{
    return "Impossible " + action + " «\u00A0" + name + "\u00A0»\u00A0: " + reason + ".";
}

}

TEST(Files, ReplacingKeepsTheLinkAndThePermissions)
{
    const ScratchFolder folder;
    const QString path = folder.write("leçon.json", "une longue première version");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions permissions = QFile::permissions(path);
    QFile::link(path, folder.path("lien.json"));

    Files::writeAtomically(folder.path("lien.json"), "courte");

    EXPECT_EQ(Files::read(path), "courte");
    EXPECT_EQ(QFile::permissions(path), permissions);
    EXPECT_EQ(folder.entries(), (QStringList{"leçon.json", "lien.json"}));
}

TEST(Files, AFileWithTheLongestNameCanBeReplaced)
{
    const ScratchFolder folder;
    const QString name = QString(125, u'é') + ".json";
    Files::writeNew(folder.path(name), "avant");

    EXPECT_EQ(errorOf([&] { Files::writeAtomically(folder.path(name), "après"); }), "");

    EXPECT_EQ(Files::read(folder.path(name)), "après");
    EXPECT_EQ(folder.entries(), QStringList{name});
}

TEST(Files, AWriteProtectedFileIsNotReplaced)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "Nothing is write-protected for root.";
    const ScratchFolder folder;
    const QString path = folder.write("a", "A");
    QFile::setPermissions(path, QFile::ReadOwner);

    EXPECT_EQ(errorOf([&] { Files::writeAtomically(path, "x"); }),
              failure("d’enregistrer", "a", "vous n’avez pas l’autorisation nécessaire"));
}

TEST(Files, AFullDiskIsReportedAndLeavesTheFolderAsItWas)
{
    const ScratchFolder folder;
    const QString path = folder.write("a.json", "ancien");
    const QString reason = "il n’y a plus assez de place sur le disque";

    // A short write could stay in a buffer, and fail too late to be noticed.
    for (const QByteArray &bytes : {QByteArray(100, 'x'), QByteArray(100'000, 'x')}) {
        EXPECT_EQ(errorOnFullDisk([&] { Files::writeAtomically(path, bytes); }),
                  failure("d’enregistrer", "a.json", reason));
        EXPECT_EQ(errorOnFullDisk([&] { Files::writeNew(folder.path("b.json"), bytes); }),
                  failure("d’enregistrer", "b.json", reason));
        EXPECT_EQ(Files::read(path), "ancien");
        EXPECT_EQ(folder.entries(), QStringList{"a.json"});
    }
}

TEST(Files, CreatingAndMovingNeverOverwrite)
{
    const ScratchFolder folder;
    const QString first = folder.write("a", "A");
    const QString second = folder.write("b", "B");
    const QString reason = "un fichier de ce nom existe déjà";

    EXPECT_EQ(errorOf([&] { Files::writeNew(first, "X"); }), failure("d’enregistrer", "a", reason));
    EXPECT_EQ(errorOf([&] { Files::move(second, first); }), failure("de renommer", "b", reason));
    Files::move(second, folder.path("c"));

    EXPECT_EQ(Files::read(first), "A");
    EXPECT_EQ(Files::read(folder.path("c")), "B");
    EXPECT_EQ(folder.entries(), (QStringList{"a", "c"}));
}

TEST(Files, AMissingFolderIsNamedAsTheReason)
{
    const ScratchFolder folder;
    const QString path = folder.path("absent/100%2");
    const QString reason = "le fichier ou son dossier est introuvable";

    EXPECT_EQ(errorOf([&] { return Files::read(path); }), failure("de lire", "100%2", reason));
    EXPECT_EQ(errorOf([&] { Files::writeAtomically(path, "x"); }), failure("d’enregistrer", "100%2", reason));
    EXPECT_EQ(errorOf([&] { Files::writeNew(path, "x"); }), failure("d’enregistrer", "100%2", reason));
    EXPECT_EQ(errorOf([&] { Files::move(path, folder.path("b")); }), failure("de renommer", "100%2", reason));
    EXPECT_EQ(errorOf([&] { Files::move(folder.write("a", "A"), path); }), failure("de renommer", "a", reason));
}

TEST(Files, APipeIsNeitherReadNorReplaced)
{
    const ScratchFolder folder;
    const QString pipe = folder.path("tube");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString reason = "ce n’est pas un fichier ordinaire";

    EXPECT_EQ(errorOf([&] { return Files::read(pipe); }), failure("de lire", "tube", reason));
    EXPECT_EQ(errorOf([&] { Files::writeAtomically(pipe, "x"); }), failure("d’enregistrer", "tube", reason));
}

TEST(Files, TheReadingLimitIsInclusive)
{
    const ScratchFolder folder;
    const QString path = folder.write("a", "12345");

    EXPECT_EQ(Files::readAtMost(path, 5), "12345");
    EXPECT_EQ(Files::readAtMost(path, 4), std::nullopt);
}

TEST(Files, TheTrashOfANewHomeIsMadeRatherThanTheCurrentFolder)
{
    const ScratchFolder home;
    const ScratchFolder work;
    const ScopedVariable homeVariable("HOME", home.path());
    const QString former = QDir::currentPath();
    QDir::setCurrent(work.path());
    const QString path = work.write("Les volcans.json", "{}");

    EXPECT_TRUE(Files::moveToTrash(path));
    QDir::setCurrent(former);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(work.entries(), QStringList());
    EXPECT_EQ(QDir(home.path(".local/share/Trash/files")).entryList(QDir::Files), QStringList{"Les volcans.json"});
    EXPECT_EQ(QFileInfo(home.path(".local/share/Trash")).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}
