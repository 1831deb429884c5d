#pragma once

#include <QList>
#include <QString>

/// Writes ZIP archives without dates, so that the bytes depend only on the entries.
namespace ZipWriter {

struct Entry
{
    QString path;
    QByteArray content;
};

/// How every entry of an archive is kept. Office files are deflated, or the largest would pass what they may weigh.
enum class Method { stored, deflated };

/// Throws a `UserError` for what the format's 16-bit and 32-bit fields cannot hold.
[[nodiscard]] QByteArray archive(const QList<Entry> &entries, Method method = Method::deflated);

/// `previous` is the checksum of the bytes before these.
[[nodiscard]] quint32 crc32(QByteArrayView bytes, quint32 previous = 0);

}
