#pragma once

#include "interchange/package/ZipWriter.h"

#include <QtEndian>

/// A ZIP archive with its entries deflated, as office programs write them, so that a small file can unfold into the
/// largest parts that a reader accepts.
namespace DeflatedZip {

/// Each entry claims `claimedSizes[index]` bytes when given, so that a test can make one lie.
inline QByteArray archive(const QList<ZipWriter::Entry> &entries, const QList<quint32> &claimedSizes = {})
{
    QList<ZipWriter::Entry> packed;
    for (const auto &[path, content] : entries) {
        // qCompress puts 4 bytes of length and 2 of header before the raw stream, and a checksum of 4 after it.
        packed.append({path, qCompress(content, 1).sliced(6).chopped(4)});
    }
    QByteArray bytes = ZipWriter::archive(packed, ZipWriter::Method::stored);
    const auto patch = [&](qsizetype offset, auto value) { qToLittleEndian(value, bytes.data() + offset); };
    qsizetype local = 0;
    qsizetype central = qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - 6);
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const quint32 checksum = ZipWriter::crc32(entries[index].content);
        const quint32 size = claimedSizes.value(index, quint32(entries[index].content.size()));
        for (const qsizetype header : {local, central + 2}) {
            patch(header + 8, quint16(8));
            patch(header + 14, checksum);
            patch(header + 22, size);
        }
        const qsizetype nameSize = entries[index].path.toUtf8().size();
        local += 30 + nameSize + packed[index].content.size();
        central += 46 + nameSize;
    }
    return bytes;
}

}
