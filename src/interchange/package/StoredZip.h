#pragma once

#include <QList>
#include <QString>

/// Writes ZIP archives without compression or dates, so that the bytes depend only on the entries.
namespace StoredZip {

struct Entry
{
    QString path;
    QByteArray content;
};

/// Throws a `UserError` for what the format's 16-bit and 32-bit fields cannot hold.
[[nodiscard]] QByteArray archive(const QList<Entry> &entries);

/// `previous` is the checksum of the bytes before these.
[[nodiscard]] quint32 crc32(QByteArrayView bytes, quint32 previous = 0);

}
