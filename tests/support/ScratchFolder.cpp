/*
 * Writes and lists files under a temporary folder, and can point the process's home at it.
 */
#include "support/ScratchFolder.h"

#include "core/Files.h"

#include <QDir>

QString ScratchFolder::write(const QString &name, const QByteArray &bytes) const
{
    QDir().mkpath(QFileInfo(path(name)).path());
    Files::writeAtomically(path(name), bytes);
    return path(name);
}

QStringList ScratchFolder::entries() const
{
    return QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void ScratchFolder::becomeHome() const
{
    qputenv("HOME", QFile::encodeName(path()));
    // These variables take precedence over HOME, so one left set would lead outside the folder.
    for (const char *variable : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qunsetenv(variable);
}
