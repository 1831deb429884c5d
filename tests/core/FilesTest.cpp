/*
 * Checks reading, replacing, creating, moving and trashing against the real file system, down to
 * the exact French message of a failure. Conditions that permissions cannot produce come from
 * helpers: a limit on file growth stands for a full disk, and a forked child mounts a read-only
 * disk and sends its results back through a pipe. Many tests list the folder as well as reading
 * the file, so that a leftover temporary file shows too.
 */
#include "core/Files.h"

#include "support/DiskFaults.h"
#include "support/ScopedVariable.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <QFile>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

/// Like `errorOf`, while no file may grow beyond a few bytes. Unlike permissions, this stops root too.
QString errorOnFullDisk(const auto &action)
{
    // Lives until the end of this scope, so the action runs under the limit while the checks that
    // follow the call do not.
    const FullDisk fault;
    return errorOf(action);
}

// The action brings its own preposition because French elides it: "de lire" but "d’enregistrer".
// The spaces inside the quotation marks and before the colon are no-break spaces.
QString failure(const QString &action, const QString &name, const QString &reason)
{
    return "Impossible " + action + " «\u00A0" + name + "\u00A0»\u00A0: " + reason + ".";
}

bool writeWhole(int descriptor, const QByteArray &bytes)
{
    // There is no retry: a short count and the -1 of a failure both differ from the size and give
    // false.
    return ::write(descriptor, bytes.constData(), bytes.size()) == bytes.size();
}

bool writeFile(const char *path, const QByteArray &bytes)
{
    // Serves the /proc files, which exist already, as well as `a.json`, which O_CREAT makes.
    const int descriptor = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool isWritten = descriptor >= 0 && writeWhole(descriptor, bytes);
    if (descriptor >= 0)
        ::close(descriptor);
    return isWritten;
}

/// In this child process alone, makes `folder` a small disk that holds `a.json`, then mounts it read-only. Any
/// user may, in a namespace of their own, where they are root.
bool mountReadOnlyDisk(const QString &folder)
{
    // Both must be read before `unshare`: in the new namespace the process has no mapped identity
    // until the maps are written, and the maps need the ids from outside. For user 1000, the line
    // "0 1000 1" makes that one user root inside.
    const uid_t user = geteuid();
    const gid_t group = getegid();
    const QByteArray path = QFile::encodeName(folder);
    // The order matters, and the first failure stops the chain. An unprivileged process may write
    // gid_map only after denying setgroups, the private remount of "/" keeps later mounts from
    // spreading to other namespaces, and `a.json` has to be written before the disk turns
    // read-only.
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeFile("/proc/self/setgroups", "deny")
           && writeFile("/proc/self/uid_map", "0 " + QByteArray::number(user) + " 1")
           && writeFile("/proc/self/gid_map", "0 " + QByteArray::number(group) + " 1")
           && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && ::mount("trevalune", path.constData(), "tmpfs", 0, "size=64k") == 0
           && writeFile(path + "/a.json", "ancien")
           && ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Differs from the child's other exit codes, 0 for a result sent and 1 for a result that could not
// be written, so that the caller can skip the test instead of failing it.
constexpr int cannotMount = 3;

/// Runs `action` in a child process that sees `folder` as a read-only disk, and gives back the text it returned;
/// nothing when this system lets no process mount one.
std::optional<QString> onReadOnlyDisk(const QString &folder, const std::function<QString()> &action)
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The child leaves through `_exit` on both paths, so exit handlers and buffered output
        // inherited from the test program do not run a second time.
        if (!mountReadOnlyDisk(folder))
            ::_exit(cannotMount);
        ::_exit(writeWhole(channel[1], action().toUtf8()) ? 0 : 1);
    }
    ::close(channel[1]);
    QFile pipe;
    pipe.open(channel[0], QIODevice::ReadOnly, QFile::AutoCloseHandle);
    // Reads up to end of file, which comes only once every write end is closed: the parent has
    // just closed its own, and the child's closes when it exits. Reading before waiting also keeps
    // the child from blocking on a full pipe.
    const QByteArray text = pipe.readAll();
    pipe.close();
    // As a wait status, 1 does not mean a normal exit. When `fork` fails, nothing is waited for
    // and this value leads to the failure text below.
    int status = 1;
    if (child > 0)
        ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == cannotMount)
        return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString::fromUtf8(text) : "the child process failed";
}

}

TEST(Files, ReplacingKeepsTheLinkAndThePermissions)
{
    const ScratchFolder folder;
    // Longer than its replacement, so bytes left over from the old version would show.
    const QString path = folder.write("leçon.json", "une longue première version");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Read back rather than written out, since Qt also reports flags for the current user beside
    // those of the owner.
    const QFile::Permissions permissions = QFile::permissions(path);
    QFile::link(path, folder.path("lien.json"));

    // Writes through the link. Were the link itself replaced by a plain file, `path` would still
    // hold the long version.
    Files::writeAtomically(folder.path("lien.json"), "courte");

    EXPECT_EQ(Files::read(path), "courte");
    EXPECT_EQ(QFile::permissions(path), permissions);
    EXPECT_EQ(folder.entries(), (QStringList{"leçon.json", "lien.json"}));
}

TEST(Files, AFileWithTheLongestNameCanBeReplaced)
{
    const ScratchFolder folder;
    // Each é takes two bytes in UTF-8, so the name has 125 × 2 + 5 = 255 bytes, the usual limit on
    // Linux. A temporary name made by lengthening this one would not fit.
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
    // Renaming over a file needs rights on its folder only, so the system alone would let a
    // read-only file be replaced; the refusal has to come from a check of the file itself.
    QFile::setPermissions(path, QFile::ReadOwner);

    EXPECT_EQ(errorOf([&] { Files::writeAtomically(path, "x"); }),
              failure("d’enregistrer", "a", "vous n’avez pas l’autorisation nécessaire"));
}

TEST(Files, ADiskMountedReadOnlyIsToldFromAMissingPermission)
{
    const ScratchFolder folder;
    const QString disk = folder.path("disque");
    ASSERT_TRUE(QDir().mkdir(disk));
    const QString reason = "le disque est en lecture seule";

    // A failed expectation in the child would be lost with it, so the child only gathers texts,
    // one per line, and the parent compares them. The last line shows that the old content
    // survived the refused writes.
    const std::optional<QString> errors = onReadOnlyDisk(disk, [&] {
        return QStringList{errorOf([&] { Files::writeAtomically(disk + "/a.json", "nouveau"); }),
                           errorOf([&] { Files::writePrivately(disk + "/a.json", "nouveau"); }),
                           errorOf([&] { Files::writeNew(disk + "/b.json", "nouveau"); }),
                           Files::read(disk + "/a.json")}
            .join('\n');
    });
    if (!errors)
        GTEST_SKIP() << "This system lets no process mount a disk of its own.";

    EXPECT_EQ(*errors,
              QStringList({failure("d’enregistrer", "a.json", reason), failure("d’enregistrer", "a.json", reason),
                           failure("d’enregistrer", "b.json", reason), "ancien"})
                  .join('\n'));
}

TEST(Files, EachSystemErrorHasItsOwnReason)
{
    const std::pair<int, QString> cases[] = {
        {EROFS, "le disque est en lecture seule"},
        {EACCES, "vous n’avez pas l’autorisation nécessaire"},
        {EPERM, "vous n’avez pas l’autorisation nécessaire"},
        {ENOSPC, "il n’y a plus assez de place sur le disque"},
        {EDQUOT, "il n’y a plus assez de place sur le disque"},
        {ENOENT, "le fichier ou son dossier est introuvable"},
        {ELOOP, "ce lien ne mène à aucun fichier"},
        {EIO, "le disque a signalé une erreur"},
    };
    // Prints the number on failure because some errors share a reason, such as ENOSPC and EDQUOT.
    for (const auto &[error, reason] : cases)
        EXPECT_EQ(Files::reason(error), reason) << error;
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
        // Neither `b.json` nor a temporary file may remain. The second round depends on it, as
        // `writeNew` would otherwise complain of an existing name instead of the full disk.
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
    // The message names the file being moved, not the one that stands in its way.
    EXPECT_EQ(errorOf([&] { Files::move(second, first); }), failure("de renommer", "b", reason));
    Files::move(second, folder.path("c"));

    EXPECT_EQ(Files::read(first), "A");
    EXPECT_EQ(Files::read(folder.path("c")), "B");
    EXPECT_EQ(folder.entries(), (QStringList{"a", "c"}));
}

TEST(Files, AMissingFolderIsNamedAsTheReason)
{
    const ScratchFolder folder;
    // The "%2" in the name would be taken for a placeholder if the message were filled in by
    // successive calls of `arg`.
    const QString path = folder.path("absent/100%2");
    const QString reason = "le fichier ou son dossier est introuvable";

    EXPECT_EQ(errorOf([&] { return Files::read(path); }), failure("de lire", "100%2", reason));
    EXPECT_EQ(errorOf([&] { Files::writeAtomically(path, "x"); }), failure("d’enregistrer", "100%2", reason));
    EXPECT_EQ(errorOf([&] { Files::writeNew(path, "x"); }), failure("d’enregistrer", "100%2", reason));
    EXPECT_EQ(errorOf([&] { Files::move(path, folder.path("b")); }), failure("de renommer", "100%2", reason));
    // Here the file exists and the folder of its destination does not, yet the message names the
    // file.
    EXPECT_EQ(errorOf([&] { Files::move(folder.write("a", "A"), path); }), failure("de renommer", "a", reason));
}

TEST(Files, ALinkThatLeadsBackToItselfIsNamedAsTheReason)
{
    const ScratchFolder folder;
    // The target is relative to the folder of the link, so it resolves to the link itself.
    ASSERT_TRUE(QFile::link("boucle.json", folder.path("boucle.json")));

    EXPECT_EQ(errorOf([&] { return Files::read(folder.path("boucle.json")); }),
              failure("de lire", "boucle.json", "ce lien ne mène à aucun fichier"));
}

TEST(Files, APipeIsNeitherReadNorReplaced)
{
    const ScratchFolder folder;
    const QString pipe = folder.path("tube");
    // Opening a pipe for reading normally waits for a writer, so code that opened it without
    // precaution would hang here instead of failing.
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
    // One byte too many gives nothing at all, neither a shortened text nor an error.
    EXPECT_EQ(Files::readAtMost(path, 4), std::nullopt);
}

TEST(Files, AFileHoldsOnlyItsOwnBytesWhereverAnotherDiffers)
{
    const ScratchFolder folder;
    // Several of the pieces that it is read in.
    QByteArray bytes(1'000'003, 'a');
    // Puts a letter from b to n at every seventh byte: index 0 gets b, index 7 gets i, index 14
    // gets c. The pattern repeats only after 7 × 13 = 91 bytes, and z never occurs, so the z
    // written below is a real difference at each place.
    for (qsizetype index = 0; index < bytes.size(); index += 7)
        bytes[index] = char('b' + index % 13);
    const QString path = folder.write("long", bytes);

    EXPECT_TRUE(Files::holds(path, bytes));
    EXPECT_FALSE(Files::holds(path, bytes.chopped(1)));
    EXPECT_FALSE(Files::holds(path, bytes + 'a'));
    for (const qsizetype place : {qsizetype(0), bytes.size() / 2, bytes.size() - 1}) {
        QByteArray other = bytes;
        other[place] = 'z';
        EXPECT_FALSE(Files::holds(path, other)) << place;
    }
    EXPECT_TRUE(Files::holds(folder.write("empty", ""), {}));
    // A folder has no bytes to compare, which must not pass for an empty file.
    EXPECT_NE(errorOf([&] { return Files::holds(folder.path(), {}); }), "");
}

TEST(Files, TheTrashOfANewHomeIsMadeRatherThanTheCurrentFolder)
{
    const ScratchFolder home;
    const ScratchFolder work;
    const ScopedVariable homeVariable("HOME", home.path());
    const QString former = QDir::currentPath();
    // The file sits in the current folder, so a trash wrongly made there would appear among the
    // entries of `work`.
    QDir::setCurrent(work.path());
    const QString path = work.write("Les volcans.json", "{}");

    EXPECT_TRUE(Files::moveToTrash(path));
    // Restored before the scratch folder goes, so that later tests do not start in a folder that
    // no longer exists.
    QDir::setCurrent(former);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(work.entries(), QStringList());
    EXPECT_EQ(QDir(home.path(".local/share/Trash/files")).entryList(QDir::Files), QStringList{"Les volcans.json"});
    EXPECT_EQ(QFileInfo(home.path(".local/share/Trash")).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}
