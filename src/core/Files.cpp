#include "core/Files.h"

#include "core/UserError.h"
#include "core/Uuid.h"

#include <QDir>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

/// Creates the file and waits until its bytes are on the disk. Returns the system's error, after which no
/// part of the file is left, or 0.
int create(const QString &path, const QByteArray &bytes, std::optional<QFile::Permissions> permissions = {})
{
    QFile file(path);
    const bool isNamed = !openUnnamed(file, QFileInfo(path).path());
    if (isNamed && !file.open(writeMode | QIODevice::NewOnly))
        return errno ? errno : EIO;
    if (permissions)
        file.setPermissions(*permissions);
    if (file.write(bytes) == bytes.size() && ::fsync(file.handle()) == 0 && (isNamed || giveName(file, path)))
        return 0;
    const int error = errno ? errno : EIO;
    if (isNamed)
        QFile::remove(path);
    return error;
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

namespace {

// Not QSaveFile, which ignores a failure to reach the disk, and cannot replace a file with a very long name.
void replace(const QString &path, const QByteArray &bytes, std::optional<QFile::Permissions> permissions)
{
    const QFileInfo info(path);
    if (isSpecial(info))
        throw failure(writing, path, EISDIR);
    if (const int error = info.exists() ? refusalToWrite(path) : 0)
        throw failure(writing, path, error);

    const QString target = info.exists() ? info.canonicalFilePath() : path;
    const QString draft = QFileInfo(target).dir().filePath(".trevalune-" + Uuid::fresh() + ".tmp");
    if (!permissions && info.exists())
        permissions = info.permissions();
    if (const int error = create(draft, bytes, permissions))
        throw failure(writing, path, error);
    if (std::rename(QFile::encodeName(draft).constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        QFile::remove(draft);
        throw failure(writing, path, error);
    }
    if (const int error = syncFolder(QFileInfo(target).path()))
        throw failure(writing, path, error);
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
