/*
 * Reads a ZIP archive from its end. The end record gives the bounds of the central directory,
 * whose headers are walked in order, and each header leads to a local header and its packed data.
 * Claimed sizes are held against the limits before an entry is unpacked, and the result is then
 * held against the claimed size and checksum. A rule that fails throws, so a caller gets the whole
 * contents or none.
 */
#include "interchange/package/ImportZip.h"

#include "core/Unicode.h"
#include "interchange/package/ZipFormat.h"
#include "interchange/package/ZipWriter.h"
#include "model/ScenarioError.h"

#include <QtEndian>

#define ZLIB_CONST
#include <zlib.h>

namespace {

constexpr qsizetype endRecordSize = 22;
constexpr qsizetype centralHeaderSize = 46;
constexpr qsizetype localHeaderSize = 30;
// The comment's length is a 16-bit field, which bounds how far back the end record can start.
constexpr qsizetype longestComment = 65'535;
constexpr int encryptedFlag = 1;

void require(bool condition)
{
    if (!condition)
        throw ScenarioError::invalid("Archive Office invalide, corrompue ou non prise en charge.");
}

/// A place in the archive, from which fields are read by their offset. Every read is checked against the end.
struct Record
{
    QByteArrayView archive;
    qsizetype start;

    // Fields, names and packed data are read through here, so an offset taken from the archive
    // cannot lead past its end. A negative start is not tested, which is why findEndRecord tests
    // it before its first read.
    [[nodiscard]] QByteArrayView bytes(qsizetype offset, qsizetype count) const
    {
        require(start + offset + count <= archive.size());
        return archive.sliced(start + offset, count);
    }

    [[nodiscard]] qsizetype u16(qsizetype offset) const { return qFromLittleEndian<quint16>(bytes(offset, 2).data()); }
    [[nodiscard]] qsizetype u32(qsizetype offset) const { return qFromLittleEndian<quint32>(bytes(offset, 4).data()); }
};

struct Directory
{
    qsizetype entryCount;
    qsizetype start;
    qsizetype end;
};

/// What the central directory says of an entry. It holds over the entry's local header.
struct Entry
{
    qsizetype method;
    qsizetype checksum;
    qsizetype packedSize;
    qsizetype size;
    qsizetype localHeader;
    QByteArrayView name;
    qsizetype next; ///< Where the following entry's description starts.
};

// Searches backwards, because a comment of unknown length may follow the record. A signature
// counts only if the comment length beside it leads exactly to the end of the archive: in 100
// bytes, `last` is 78, and a record at 70 must announce 8 bytes of comment.
Record findEndRecord(QByteArrayView archive)
{
    const qsizetype last = archive.size() - endRecordSize;
    for (Record record{archive, last};; --record.start) {
        // The only way out of the loop without a record. An archive shorter than 22 bytes fails
        // here at once, as `last` is negative.
        require(record.start >= 0 && record.start >= last - longestComment);
        if (record.u32(0) == ZipFormat::endSignature && record.start + record.u16(20) == last)
            return record;
    }
}

Directory readDirectory(QByteArrayView archive)
{
    const Record record = findEndRecord(archive);
    const Directory directory{.entryCount = record.u16(10), .start = record.u32(16), .end = record.start};
    const bool isSingleDisk = record.u16(4) == 0 && record.u16(6) == 0 && record.u16(8) == directory.entryCount;
    require(isSingleDisk && directory.entryCount >= 1 && directory.entryCount <= ImportZip::maximumEntries);
    // The directory must touch the end record. This also proves that its start is not beyond its
    // end, so `contents` can cut the archive at that start.
    require(directory.start + record.u32(12) == directory.end);
    return directory;
}

// Reads one central header and refuses what cannot be unpacked here: an encrypted entry, or a
// method other than stored and deflated.
Entry readEntry(const Record &record, const Directory &directory, const QStringList &checkedOnly)
{
    require(record.u32(0) == ZipFormat::centralSignature && !(record.u16(8) & encryptedFlag));
    // The name, an extra field and a comment follow the 46 fixed bytes, each with its own length.
    // A header at 1000 with a name of 19 bytes and nothing else puts `next` at 1065.
    const Entry entry{.method = record.u16(10),
                      .checksum = record.u32(16),
                      .packedSize = record.u32(20),
                      .size = record.u32(24),
                      .localHeader = record.u32(42),
                      .name = record.bytes(centralHeaderSize, record.u16(28)),
                      .next = record.start + centralHeaderSize + record.u16(28) + record.u16(30) + record.u16(32)};
    require(entry.method == ZipFormat::stored || entry.method == ZipFormat::deflated);
    const bool isKept = !checkedOnly.contains(QString::fromUtf8(entry.name));
    // Tested before a buffer of this size is allocated. The limits also keep the size, plus the
    // spare byte of `inflated`, within zlib's 32-bit counters.
    require(entry.size <= (isKept ? ImportZip::maximumEntryBytes : ImportZip::maximumCheckedBytes)
            && entry.next <= directory.end);
    return entry;
}

// Returns what the stream gave, right or wrong: `content` then compares length and checksum. For a
// claimed size of 10 the buffer has 11 bytes, so a longer stream yields 11 and is refused there.
QByteArray inflated(QByteArrayView packed, qsizetype size)
{
    if (size == 0)
        return {};
    // The spare byte shows a stream that is longer than it claims.
    QByteArray bytes(size + 1, Qt::Uninitialized);
    z_stream stream{.next_in = reinterpret_cast<const Bytef *>(packed.data()),
                    .avail_in = uInt(packed.size()),
                    .next_out = reinterpret_cast<Bytef *>(bytes.data()),
                    .avail_out = uInt(bytes.size())};
    // Negative window bits mean raw deflate data, as ZIP holds it, without zlib's own header and
    // trailer.
    require(inflateInit2(&stream, -MAX_WBITS) == Z_OK);
    inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    bytes.truncate(qsizetype(stream.total_out));
    return bytes;
}

/// The CRC-32 of what a deflated stream unfolds into, a piece at a time, so that nothing of it is kept.
quint32 inflatedChecksum(QByteArrayView packed, qsizetype size)
{
    constexpr qsizetype pieceSize = 1 << 16;
    QByteArray piece(pieceSize, Qt::Uninitialized);
    z_stream stream{.next_in = reinterpret_cast<const Bytef *>(packed.data()), .avail_in = uInt(packed.size())};
    require(inflateInit2(&stream, -MAX_WBITS) == Z_OK);
    quint32 checksum = 0;
    qsizetype total = 0;
    // Ends at the end of the stream, on an error, or once the total passes the claimed size, so an
    // overlong stream costs at most one piece too many. The test is `<=` so that a stream that has
    // just reached its size is asked again and shows any surplus.
    for (int status = Z_OK; status == Z_OK && total <= size;) {
        stream.next_out = reinterpret_cast<Bytef *>(piece.data());
        stream.avail_out = uInt(pieceSize);
        status = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = pieceSize - qsizetype(stream.avail_out);
        checksum = ZipWriter::crc32(piece.first(produced), checksum);
        total += produced;
    }
    // Comes before the size test, which may throw and would leave zlib's state allocated.
    inflateEnd(&stream);
    require(total == size);
    return checksum;
}

// The view stops where the directory starts, so neither the local header nor the data can reach
// into it.
QByteArrayView packedData(const Entry &entry, QByteArrayView beforeDirectory)
{
    const Record header{beforeDirectory, entry.localHeader};
    require(header.u32(0) == ZipFormat::localSignature && header.u16(8) == entry.method);
    // The name and extra lengths come from the local header, since its extra field may differ in
    // length from the central one.
    return header.bytes(localHeaderSize + header.u16(26) + header.u16(28), entry.packedSize);
}

QByteArray content(const Entry &entry, QByteArrayView beforeDirectory)
{
    const QByteArrayView packed = packedData(entry, beforeDirectory);
    QByteArray bytes = entry.method == ZipFormat::stored ? packed.toByteArray() : inflated(packed, entry.size);
    require(bytes.size() == entry.size && ZipWriter::crc32(bytes) == entry.checksum);
    return bytes;
}

// Makes the same tests as `content` but keeps nothing: stored data is summed in place, and
// deflated data goes through one reused buffer.
void check(const Entry &entry, QByteArrayView beforeDirectory)
{
    const QByteArrayView packed = packedData(entry, beforeDirectory);
    if (entry.method == ZipFormat::stored)
        require(packed.size() == entry.size && ZipWriter::crc32(packed) == entry.checksum);
    else
        require(inflatedChecksum(packed, entry.size) == entry.checksum);
}

}

ImportZip::Contents ImportZip::contents(QByteArrayView archive, const QStringList &checkedOnly)
{
    const Directory directory = readDirectory(archive);
    Contents contents;
    qsizetype total = 0;
    qsizetype checkedTotal = 0;
    qsizetype packedTotal = 0;
    qsizetype position = directory.start;
    // The order of the steps matters: the totals are tested before the entry is unpacked, so a
    // limit is enforced before the memory or time is spent.
    for (qsizetype index = 0; index < directory.entryCount; ++index) {
        const Entry entry = readEntry({archive, position}, directory, checkedOnly);
        const std::optional<QString> name = Unicode::fromUtf8(entry.name);
        const bool isKept = !name || !checkedOnly.contains(*name);
        if (isKept)
            checkUnpackedSize(total += entry.size);
        else
            require((checkedTotal += entry.size) <= maximumCheckedBytes);
        // Entries that overlap could have the same megabytes decoded thousands of times.
        require((packedTotal += entry.packedSize) <= directory.start);
        require(name.has_value());
        const QString key = Unicode::normalized(*name);
        // Names are compared once normalized. Without this test, a second entry with the same key
        // would replace the first in the hash.
        require(!contents.files.contains(key) && !contents.checked.contains(key));
        if (isKept) {
            contents.files.insert(key, content(entry, archive.first(directory.start)));
        } else {
            check(entry, archive.first(directory.start));
            contents.checked.insert(key, quint32(entry.checksum));
        }
        position = entry.next;
    }
    // The announced number of entries must use up the directory exactly, so bytes left over after
    // the last header refuse the archive.
    require(position == directory.end);
    return contents;
}

ImportZip::Files ImportZip::files(QByteArrayView archive)
{
    return contents(archive, {}).files;
}

// Takes a running total, not one entry's size. Exactly 80,000,000 bytes still pass.
void ImportZip::checkUnpackedSize(qsizetype bytes)
{
    if (bytes > maximumTotalBytes)
        throw ScenarioError::invalid("Le contenu décompressé du fichier Office dépasse 80 Mo.");
}
