#pragma once

#include <QTemporaryDir>

/// A real folder that goes away with the test.
class ScratchFolder
{
public:
    ScratchFolder() {} // Provided, not defaulted, so that a test can hold a const one.

    [[nodiscard]] QString path() const { return m_folder.path(); }
    [[nodiscard]] QString path(const QString &name) const { return m_folder.filePath(name); }

    /// Creates the file, and the folders that lead to it. Returns its path.
    QString write(const QString &name, const QByteArray &bytes) const;

    /// Sorted, hidden files included.
    [[nodiscard]] QStringList entries() const;

    /// From now on the process keeps its settings, data and trash here.
    void becomeHome() const;

private:
    QTemporaryDir m_folder;
};
