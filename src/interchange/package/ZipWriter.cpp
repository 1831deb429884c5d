#include "interchange/package/ZipWriter.h"

#include "interchange/package/ZipFormat.h"
#include "model/ScenarioError.h"

#include <QtEndian>

#define ZLIB_CONST
#include <zlib.h>

#include <new>
#include <utility>

namespace {

constexpr int version = 20;
constexpr int utf8Names = 0x0800;
constexpr int firstOfJanuary1980 = 0x0021;
constexpr qsizetype roomForHeaders = 256;

/// Office text shrinks about tenfold even at zlib's fastest level, and the levels above it cost several times the time
/// for a few percent more.
constexpr int compressionLevel = Z_BEST_SPEED;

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

/// A raw deflate stream, without zlib's header and checksum, as ZIP wants it.
QByteArray deflated(const QByteArray &content)
{
    z_stream stream{};
    if (deflateInit2(&stream, compressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(content.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<const Bytef *>(content.constData());
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    // The bound leaves room for the whole stream, so one call finishes it.
    const int status = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::bad_alloc();
    packed.truncate(qsizetype(stream.total_out));
    return packed;
}

/// The run of fields that an entry's local and central headers share.
QByteArray description(const QByteArray &name, const QByteArray &content, ZipWriter::Method method,
                       qsizetype packedSize)
{
    const int code = method == ZipWriter::Method::deflated ? ZipFormat::deflated : ZipFormat::stored;
    return fields<quint16>({version, utf8Names, code, 0, firstOfJanuary1980})
           + fields<quint32>({ZipWriter::crc32(content), packedSize, content.size()})
           + fields<quint16>({name.size(), 0});
}

}

QByteArray ZipWriter::archive(const QList<Entry> &entries, Method method)
{
    QList<QByteArray> packed;
    qsizetype expectedSize = 0;
    for (const Entry &entry : entries) {
        // The format's fields are 32 bits wide, and zlib counts in them too.
        (void)fields<quint32>({entry.content.size()});
        packed.append(method == Method::deflated ? deflated(entry.content) : entry.content);
        expectedSize += packed.last().size() + roomForHeaders;
    }
    QByteArray files;
    files.reserve(expectedSize);
    QByteArray directory;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QByteArray name = entries[index].path.toUtf8();
        const QByteArray shared = description(name, entries[index].content, method, packed[index].size());
        directory += fields<quint32>({ZipFormat::centralSignature}) + fields<quint16>({version}) + shared
                     + fields<quint16>({0, 0, 0}) + fields<quint32>({0, files.size()}) + name;
        files += fields<quint32>({ZipFormat::localSignature}) + shared + name;
        files += packed[index];
    }
    files += directory + fields<quint32>({ZipFormat::endSignature})
             + fields<quint16>({0, 0, entries.size(), entries.size()})
             + fields<quint32>({directory.size(), files.size()}) + fields<quint16>({0});
    return files;
}

quint32 ZipWriter::crc32(QByteArrayView bytes, quint32 previous)
{
    // zlib answers 0 for no data at all, whatever came before.
    if (bytes.isEmpty())
        return previous;
    return quint32(crc32_z(previous, reinterpret_cast<const Bytef *>(bytes.data()), bytes.size()));
}
