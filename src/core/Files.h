#pragma once

#include <QFile>
#include <QString>

#include <functional>
#include <optional>

/// Whole-file reads and writes. Every failure is a `UserError` that names the file and the reason.
namespace Files {

/// The French words for a system error (`errno`), as they end a message: a disk mounted read-only is told from a
/// missing permission.
[[nodiscard]] QString reason(int error);

/// Reads a regular file. A pipe or a device, which might never end, is refused.
[[nodiscard]] QByteArray read(const QString &path);

/// Like `read`, but gives nothing for a file of more than `limit` bytes.
[[nodiscard]] std::optional<QByteArray> readAtMost(const QString &path, qint64 limit);

/// Whether a regular file holds exactly these bytes. It reads the file in pieces, so a long one costs no copy of it.
[[nodiscard]] bool holds(const QString &path, const QByteArray &bytes);

/// Replaces or creates the file. Whatever happens, even a crash or a power cut, it holds the old bytes or the new
/// ones, and the new ones stay once it has returned.
void writeAtomically(const QString &path, const QByteArray &bytes);

/// Like `writeAtomically`, for a file that only its owner may read or write, whatever it allowed before.
void writePrivately(const QString &path, const QByteArray &bytes);

/// The next bytes of a file, written beside it under a hidden name that tells whose they are, and locked until they
/// have taken its place. A program stopped in between leaves them there, and nobody's lock on them: see
/// `clearLeftovers`.
class Draft
{
public:
    /// Returns once the bytes are on the disk. Throws a `UserError`.
    Draft(const QString &path, const QByteArray &bytes, std::optional<QFile::Permissions> permissions = {});
    Draft(const Draft &) = delete;
    Draft &operator=(const Draft &) = delete;
    /// Takes the draft away, unless it has replaced the file.
    ~Draft();

    /// Replaces the file with the draft. Throws a `UserError`.
    void commit();

private:
    QString m_path;
    QString m_target;
    QString m_draft;
    QFile m_file;
    bool m_isCommitted = false;
};

/// A draft that no running program holds any more.
struct Leftover
{
    QByteArray bytes;
    /// The file that it was to replace, which may be gone since; empty when the draft's name does not tell.
    QString target;
};

/// Takes away the drafts in the folder that no running program holds. One that is newer than its file, and differs
/// from it, is first handed to `rescue`; it stays when `rescue` throws a `UserError`.
void clearLeftovers(const QString &folder, const std::function<void(const Leftover &)> &rescue);

/// Creates the file, which is on the disk, name and bytes, once it has returned; fails when one is already there.
void writeNew(const QString &path, const QByteArray &bytes);

/// Gives the file another path on the same disk; fails when one is already there.
void move(const QString &from, const QString &to);

/// The program's folder among the user's data, `$XDG_DATA_HOME/Trevalune`; empty when the system names no data folder.
[[nodiscard]] QString dataFolder();

/// Moves the file to the desktop's trash, where the teacher can find it again. False when it stays where it is.
bool moveToTrash(const QString &path);

}
