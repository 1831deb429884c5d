#pragma once

#include <QLocalServer>

/// Keeps to one process for each data folder, so that two never write the same store or the same file.
///
/// They meet on an abstract socket, which cannot be bound twice and leaves nothing behind after a crash.
/// Such a socket has no permissions, so each side checks that the other belongs to the same user.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Run, HandedOver };

    explicit SingleInstance(const QString &dataFolder);

    /// Gives the files to the process that already runs, if there is one, and otherwise becomes that process.
    [[nodiscard]] Outcome claimOrHandOver(const QStringList &files);

signals:
    /// `files` is empty when the other launch named none.
    void relaunched(const QStringList &files);

private:
    [[nodiscard]] bool handOver(const QStringList &files) const;
    void receive(QLocalSocket *socket);

    QString m_name;
    QLocalServer m_server;
};
