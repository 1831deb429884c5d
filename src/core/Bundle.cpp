#include "core/Bundle.h"

#include "core/BundlePlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString locate()
{
    // Asking the system rather than QCoreApplication works before the application object exists.
    const QDir programFolder = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).dir();
    // Installed, the bundle is in the data folder; in the build tree, it is beside the program.
    for (const QString place : {BundlePlace::installed, "."}) {
        const QFileInfo candidate(programFolder, place + '/' + BundlePlace::name);
        if (candidate.isDir())
            return candidate.canonicalFilePath();
    }
    qFatal("unable to find bundle named %s", qPrintable(QFileInfo(BundlePlace::name).completeBaseName()));
}

}

const Bundle &Bundle::module()
{
    static const Bundle bundle(locate());
    return bundle;
}

Bundle::Bundle(QString folder)
    : m_folder(std::move(folder))
{
}

std::optional<QString> Bundle::path(const QString &name) const
{
    const QString path = m_folder + '/' + name;
    return QFileInfo::exists(path) ? std::optional(path) : std::nullopt;
}

QByteArray Bundle::contents(const QString &name) const
{
    QFile file(m_folder + '/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
