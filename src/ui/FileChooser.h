#pragma once

#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

/// File dialogs over one window. They return at once and call back later, unless `opener` has gone.
namespace FileChooser {

/// Gets the chosen path, or nothing when the teacher cancels.
using Callback = std::function<void(const std::optional<QString> &path)>;

struct FileType
{
    QString name;
    QStringList extensions; ///< Without the dot.
};

struct FolderRequest
{
    QString title;
    QString message;
    QString button;
    QString start;
};

/// The teacher's Documents folder, or the home folder when there is none.
[[nodiscard]] QString documentsFolder();

void open(QWidget *opener, const QString &title, const FileType &type, const QString &folder, Callback done);

/// Calls back only when the teacher has chosen.
void openSeveral(QWidget *opener, const QString &title, const FileType &type, const QString &folder,
                 const std::function<void(const QStringList &paths)> &chosen);

/// Asks before replacing a file, and adds the first extension to a name that has none.
void save(QWidget *opener, const QString &title, const FileType &type, const QString &proposedPath, Callback done);

void chooseFolder(QWidget *opener, const FolderRequest &request, Callback done);

}
