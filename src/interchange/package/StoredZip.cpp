/*
 * Builds an archive in memory in one pass over the entries. Local headers and contents go to one
 * array while the central headers gather in another, which is appended at the end with the end
 * record. Numbers are written by `fields`, which throws rather than cut one that does not fit.
 */
#include "interchange/package/StoredZip.h"

#include "interchange/package/ZipFormat.h"
#include "model/ScenarioError.h"

#include <QtEndian>

#include <zlib.h>

#include <utility>

namespace {

constexpr int version = 20;
constexpr int utf8Names = 0x0800;
// A date packs the years since 1980, the month and the day: year 0, month 1 shifted by 5 bits and
// day 1 give 32 + 1 = 0x21.
constexpr int firstOfJanuary1980 = 0x0021;
// Only an estimate for the reservation. The two headers take 76 bytes and the name twice, so names
// of up to 90 bytes fit, and longer ones may cost a reallocation.
constexpr qsizetype roomForHeaders = 256;

// `Field` sets the width of each value, written in little-endian order. With quint16, 65,535
// passes and 65,536 throws.
template <typename Field>
QByteArray fields(std::initializer_list<qint64> values)
{
    QByteArray bytes;
    for (const qint64 value : values) {
        if (!std::in_range<Field>(value))
            throw ScenarioError::invalid("Le scénario est trop volumineux pour ce format.");
        const Field field = qToLittleEndian(Field(value));
        bytes.append(reinterpret_cast<const char *>(&field), sizeof field);
    }
    return bytes;
}

/// The run of fields that an entry's local and central headers share.
QByteArray description(const QByteArray &name, const QByteArray &content)
{
    // The content's size appears twice, as packed and as unpacked size, because stored data has
    // the same length in both forms.
    return fields<quint16>({version, utf8Names, ZipFormat::stored, 0, firstOfJanuary1980})
           + fields<quint32>({StoredZip::crc32(content), content.size(), content.size()})
           + fields<quint16>({name.size(), 0});
}

}

QByteArray StoredZip::archive(const QList<Entry> &entries)
{
    qsizetype expectedSize = 0;
    for (const Entry &entry : entries)
        expectedSize += entry.content.size() + roomForHeaders;
    QByteArray files;
    files.reserve(expectedSize);
    QByteArray directory;
    for (const auto &[path, content] : entries) {
        const QByteArray name = path.toUtf8();
        const QByteArray shared = description(name, content);
        // Must run before `files` grows: its size at this moment is the offset of this entry's
        // local header.
        directory += fields<quint32>({ZipFormat::centralSignature}) + fields<quint16>({version}) + shared
                     + fields<quint16>({0, 0, 0}) + fields<quint32>({0, files.size()}) + name;
        files += fields<quint32>({ZipFormat::localSignature}) + shared + name;
        files += content;
    }
    // The right side is evaluated before anything is appended, so `files.size()` is still the
    // place where the directory starts.
    files += directory + fields<quint32>({ZipFormat::endSignature})
             + fields<quint16>({0, 0, entries.size(), entries.size()})
             + fields<quint32>({directory.size(), files.size()}) + fields<quint16>({0});
    return files;
}

quint32 StoredZip::crc32(QByteArrayView bytes, quint32 previous)
{
    // zlib answers 0 for no data at all, whatever came before.
    if (bytes.isEmpty())
        return previous;
    return quint32(crc32_z(previous, reinterpret_cast<const Bytef *>(bytes.data()), bytes.size()));
}
