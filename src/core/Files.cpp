#include "core/Files.h"

#include "core/UserError.h"
#include "core/Uuid.h"

#include <QDir>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

/// The system's own descriptions are in English.
QString Files::reason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "le fichier ou son dossier est introuvable";
    case EACCES:
    case EPERM:
        return "vous n’avez pas l’autorisation nécessaire";
    case EROFS:
        return "le disque est en lecture seule";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "il n’y a plus assez de place sur le disque";
    case EEXIST:
        return "un fichier de ce nom existe déjà";
    case EISDIR:
        return "ce n’est pas un fichier ordinaire";
    case ENAMETOOLONG:
        return "son nom est trop long";
    case ELOOP:
        return "ce lien ne mène à aucun fichier";
    default:
        return "le disque a signalé une erreur";
    }
}

namespace {

UserError failure(const char *action, const QString &path, int error)
{
    return UserError(QString("Impossible %1 «\u00A0%2\u00A0»\u00A0: %3.")
                         .arg(action, QFileInfo(path).fileName(), Files::reason(error)));
}

constexpr auto reading = "de lire";
constexpr auto writing = "d’enregistrer";

constexpr QIODevice::OpenMode writeMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

/// A folder, a pipe or a device.
bool isSpecial(const QFileInfo &info)
{
    return info.exists() && !info.isFile();
}

/// Opens a file that has no name yet, of which a crash leaves nothing. Not every file system can.
bool openUnnamed(QFile &file, const QString &folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    return descriptor >= 0 && file.open(descriptor, writeMode, QFile::AutoCloseHandle);
}

/// Fails when the name is taken.
bool giveName(const QFile &unnamed, const QString &path)
{
    const QByteArray source = "/proc/self/fd/" + QByteArray::number(unnamed.handle());
    return ::linkat(AT_FDCWD, source.constData(), AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_FOLLOW)
           == 0;
}

/// Creates the file, locked, and waits until its bytes are on the disk; it stays open, and locked, in `file`. Returns
/// the system's error, after which no part of the file is left, or 0.
int create(QFile &file, const QString &path, const QByteArray &bytes, std::optional<QFile::Permissions> permissions)
{
    file.setFileName(path);
    const bool isNamed = !openUnnamed(file, QFileInfo(path).path());
    if (isNamed && !file.open(writeMode | QIODevice::NewOnly))
        return errno ? errno : EIO;
    if (permissions)
        file.setPermissions(*permissions);
    // Whoever finds the file while it is being written knows by the lock that it is not left over. Where the file
    // system has no locks, nobody can take one, and whoever finds the file leaves it alone.
    ::flock(file.handle(), LOCK_EX);
    if (file.write(bytes) == bytes.size() && ::fsync(file.handle()) == 0 && (isNamed || giveName(file, path)))
        return 0;
    const int error = errno ? errno : EIO;
    if (isNamed)
        QFile::remove(path);
    file.close();
    return error;
}

int create(const QString &path, const QByteArray &bytes)
{
    QFile file;
    return create(file, path, bytes, std::nullopt);
}

/// Waits until the folder's names, which a rename or a new file changes, are on the disk: else a power cut can
/// take the new name away again. Returns the system's error, or 0.
int syncFolder(const QString &folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    // Some file systems cannot sync a folder, and keep their names by other means.
    const int error = ::fsync(descriptor) == 0 || errno == EINVAL ? 0 : errno;
    ::close(descriptor);
    return error;
}

/// Whether this process may change the file, by the same rights as it would open it with. Returns the system's
/// error, or 0.
int refusalToWrite(const QString &path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

}

QByteArray Files::read(const QString &path)
{
    return readAtMost(path, std::numeric_limits<qint64>::max()).value();
}

std::optional<QByteArray> Files::readAtMost(const QString &path, qint64 limit)
{
    if (isSpecial(QFileInfo(path)))
        throw failure(reading, path, EISDIR);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(reading, path, errno);
    if (file.size() > limit)
        return std::nullopt;
    QByteArray bytes = file.read(file.size());
    if (file.error() != QFileDevice::NoError)
        throw failure(reading, path, errno);
    return bytes;
}

bool Files::holds(const QString &path, const QByteArray &bytes)
{
    constexpr qint64 piece = 256 * 1024;
    if (isSpecial(QFileInfo(path)))
        throw failure(reading, path, EISDIR);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw failure(reading, path, errno);
    if (file.size() != bytes.size())
        return false;
    QByteArray buffer(std::min(piece, bytes.size()), Qt::Uninitialized);
    for (qint64 offset = 0; offset < bytes.size();) {
        const qint64 count = file.read(buffer.data(), std::min(piece, bytes.size() - offset));
        if (count < 0)
            throw failure(reading, path, errno);
        if (count == 0 || std::memcmp(buffer.constData(), bytes.constData() + offset, count) != 0)
            return false;
        offset += count;
    }
    return true;
}

namespace {

constexpr QLatin1String draftStart(".trevalune-");
constexpr QLatin1String draftEnd(".tmp");
constexpr qsizetype uuidLength = 36;

/// The name of a draft tells the file that it is to replace, unless that would make it too long.
QString draftName(const QString &target)
{
    const QString id = Uuid::fresh();
    const QString named = QString(draftStart) + id + '-' + QFileInfo(target).fileName() + draftEnd;
    return QFile::encodeName(named).size() <= NAME_MAX ? named : QString(draftStart) + id + draftEnd;
}

/// The name of the file that a draft was to replace, empty when the draft does not tell; nothing for a file that is
/// no draft.
std::optional<QString> draftTarget(const QString &name)
{
    const qsizetype start = draftStart.size();
    const qsizetype end = draftEnd.size();
    if (!name.startsWith(draftStart) || !name.endsWith(draftEnd) || name.size() < start + uuidLength + end)
        return std::nullopt;
    const QStringView middle = QStringView(name).sliced(start, name.size() - start - end);
    if (!Uuid::parse(middle.first(uuidLength).toString()))
        return std::nullopt;
    if (middle.size() == uuidLength)
        return QString();
    if (middle[uuidLength] != u'-' || middle.size() == uuidLength + 1)
        return std::nullopt;
    return middle.sliced(uuidLength + 1).toString();
}

using FileStatus = struct stat;

bool isEarlier(const timespec &first, const timespec &second)
{
    return first.tv_sec < second.tv_sec || (first.tv_sec == second.tv_sec && first.tv_nsec < second.tv_nsec);
}

/// Whether the draft may hold what its file did not get. A later save has replaced the file with a newer one; but the
/// clock that dates files ticks slowly, and one written in the same tick may still be older.
bool isNewer(const FileStatus &draft, const QByteArray &bytes, const QString &target)
{
    FileStatus file{};
    if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &file) != 0)
        return true;
    if (isEarlier(draft.st_mtim, file.st_mtim))
        return false;
    QFile saved(target);
    return !saved.open(QIODevice::ReadOnly) || saved.readAll() != bytes;
}

/// Takes the draft's lock, and tells whether nobody is writing it. A writer holds its lock until its draft has taken
/// the file's place, under the file's name.
bool isAbandoned(int descriptor, const QString &path, FileStatus &opened)
{
    FileStatus named{};
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &opened) == 0
           && ::lstat(QFile::encodeName(path).constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

void clearLeftover(const QString &path, const QString &target,
                   const std::function<void(const Files::Leftover &)> &rescue)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    QFile draft;
    if (descriptor < 0 || !draft.open(descriptor, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
        if (descriptor >= 0)
            ::close(descriptor);
        return;
    }
    FileStatus opened{};
    // Where no unnamed file can be made, a writer creates its draft empty before it can lock it.
    if (!isAbandoned(descriptor, path, opened) || opened.st_size == 0)
        return;
    const QByteArray bytes = draft.readAll();
    if (draft.error() != QFileDevice::NoError)
        return;
    if (isNewer(opened, bytes, target)) {
        try {
            rescue({bytes, target});
        } catch (const UserError &) {
            return;
        }
    }
    QFile::remove(path);
}

}

Files::Draft::Draft(const QString &path, const QByteArray &bytes, std::optional<QFile::Permissions> permissions)
    : m_path(path)
{
    const QFileInfo info(path);
    if (isSpecial(info))
        throw failure(writing, path, EISDIR);
    if (const int error = info.exists() ? refusalToWrite(path) : 0)
        throw failure(writing, path, error);

    m_target = info.exists() ? info.canonicalFilePath() : path;
    m_draft = QFileInfo(m_target).dir().filePath(draftName(m_target));
    if (!permissions && info.exists())
        permissions = info.permissions();
    if (const int error = create(m_file, m_draft, bytes, permissions))
        throw failure(writing, path, error);
}

Files::Draft::~Draft()
{
    if (!m_isCommitted)
        QFile::remove(m_draft);
}

void Files::Draft::commit()
{
    if (std::rename(QFile::encodeName(m_draft).constData(), QFile::encodeName(m_target).constData()) != 0)
        throw failure(writing, m_path, errno);
    m_isCommitted = true;
    // The lock now lies on the file itself, which is nobody's draft any more.
    m_file.close();
    if (const int error = syncFolder(QFileInfo(m_target).path()))
        throw failure(writing, m_path, error);
}

void Files::clearLeftovers(const QString &folder, const std::function<void(const Leftover &)> &rescue)
{
    const QDir directory(folder);
    const QStringList names = directory.entryList({QString(draftStart) + '*' + draftEnd},
                                                  QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (const std::optional<QString> target = draftTarget(name))
            clearLeftover(directory.filePath(name), target->isEmpty() ? QString() : directory.filePath(*target),
                          rescue);
    }
}

namespace {

// Not QSaveFile, which ignores a failure to reach the disk, and cannot replace a file with a very long name.
void replace(const QString &path, const QByteArray &bytes, std::optional<QFile::Permissions> permissions)
{
    Files::Draft draft(path, bytes, permissions);
    draft.commit();
}

}

void Files::writeAtomically(const QString &path, const QByteArray &bytes)
{
    replace(path, bytes, std::nullopt);
}

void Files::writePrivately(const QString &path, const QByteArray &bytes)
{
    replace(path, bytes, QFile::ReadOwner | QFile::WriteOwner);
}

void Files::writeNew(const QString &path, const QByteArray &bytes)
{
    if (const int error = create(path, bytes))
        throw failure(writing, path, error);
    if (const int error = syncFolder(QFileInfo(path).path())) {
        QFile::remove(path);
        throw failure(writing, path, error);
    }
}

void Files::move(const QString &from, const QString &to)
{
    if (!QFile::rename(from, to)) {
        const int error = errno;
        throw failure("de renommer", from, QFileInfo::exists(to) ? EEXIST : error);
    }
}

QString Files::dataFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + "/Trevalune";
}

bool Files::moveToTrash(const QString &path)
{
    // Qt 6.4 makes no missing parent of the home trash: it then "trashes" into the current folder, whatever it is.
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    const bool isNew = !QFileInfo::exists(trash);
    for (const char *part : {"/files", "/info"}) {
        if (!QDir().mkpath(trash + part))
            return false;
    }
    // What the teacher threw away is for their eyes only.
    if (isNew)
        QFile::setPermissions(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFile::moveToTrash(path);
}
