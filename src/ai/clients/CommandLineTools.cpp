/*
 * Looks for a tool in a fixed order of folders, where the first match wins, and builds the PATH
 * that a started tool receives.
 */
#include "ai/clients/CommandLineTools.h"

#include <QDir>

namespace {

const QStringList packageFolders = {"/home/linuxbrew/.linuxbrew/bin", "/usr/local/bin"};

QStringList pathEntries(const QProcessEnvironment &environment)
{
    return environment.value("PATH").split(':', Qt::SkipEmptyParts);
}

}

std::optional<QString> CommandLineTools::find(const QString &name, const QStringList &ownFolders)
{
    QStringList folders = QStringList(QDir::home().filePath(".local/bin")) + packageFolders;
    for (const QString &folder : ownFolders)
        folders << QDir::home().filePath(folder);
    folders << "/usr/bin" << pathEntries(QProcessEnvironment::systemEnvironment());

    for (const QString &folder : folders) {
        const QFileInfo candidate(folder + '/' + name);
        // Relative PATH entries are skipped, so the result cannot depend on the working folder.
        if (folder.startsWith('/') && candidate.isFile() && candidate.isExecutable())
            return candidate.filePath();
    }
    return std::nullopt;
}

QString CommandLineTools::searchPath(const QProcessEnvironment &inherited)
{
    // Known folders come first, so they take precedence over inherited ones; duplicates are
    // harmless and stay.
    return (packageFolders + QStringList{"/usr/bin", "/bin"} + pathEntries(inherited)).join(':');
}
