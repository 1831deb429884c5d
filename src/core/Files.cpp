#include "core/Files.h"

#include "core/UserError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>

namespace {

/// The system's own descriptions are in English.
QString reason(int error)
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

UserError failure(const char *action, const QString &path, int error)
{
    return UserError(
        QString("Impossible %1 «\u00A0%2\u00A0»\u00A0: %3.").arg(action, QFileInfo(path).fileName(), reason(error)));
}

constexpr auto reading = "de lire";
constexpr auto writing = "d’enregistrer";

/// Flushes too: QSaveFile::commit() overlooks a failure to write what is still in its buffer.
bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size() && file.flush();
}

}

QByteArray Files::read(const QString &path)
{
    return readAtMost(path, std::numeric_limits<qint64>::max()).value();
}

std::optional<QByteArray> Files::readAtMost(const QString &path, qint64 limit)
{
    if (const QFileInfo info(path); info.exists() && !info.isFile())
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

void Files::writeAtomically(const QString &path, const QByteArray &bytes)
{
    if (QFileInfo(path).isDir())
        throw failure(writing, path, EISDIR);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !writeAll(file, bytes) || !file.commit())
        throw failure(writing, path, errno);
}

void Files::writeNew(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw failure(writing, path, errno);
    if (!writeAll(file, bytes) || ::fsync(file.handle()) != 0) {
        const int error = errno;
        file.remove();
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
