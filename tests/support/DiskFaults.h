#pragma once

#include <QString>

/// While it lives, the system refuses to let any file of this process grow beyond a few bytes.
class FullDisk
{
public:
    FullDisk();
    ~FullDisk();
    Q_DISABLE_COPY_MOVE(FullDisk)
};

/// While it lives, nothing can be created in the folder, not even by root.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(QString path);
    ~UnwritableFolder();
    Q_DISABLE_COPY_MOVE(UnwritableFolder)

private:
    QString m_path;
};

/// While it lives, the folder's names can be changed but not read, not even by root: a file written there cannot be
/// made durable.
class UnreadableFolder
{
public:
    explicit UnreadableFolder(QString path);
    ~UnreadableFolder();
    Q_DISABLE_COPY_MOVE(UnreadableFolder)

private:
    QString m_path;
};
