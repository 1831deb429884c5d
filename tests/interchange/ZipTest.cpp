/*
 * Checks `ZipWriter` and `ImportZip` against each other and against fixed bytes. Small archives
 * are built in memory, some are then damaged at known offsets, and `unpackError` turns the outcome
 * of reading them into text, where "" stands for success. The offsets below fit only the one-entry
 * archive of `oneEntry`; tests with other archives search for the central signature instead.
 * `DeflatedZip` serves where a compressed entry must claim a size that may differ from its real
 * one.
 */
#include "Samples.h"
#include "support/DeflatedZip.h"

#include <QtEndian>

namespace {

// The refusals below expect this text, except that of the total size, which has a message of its
// own.
constexpr auto invalid = "Archive Office invalide, corrompue ou non prise en charge.";

/// Where the three records of `oneEntry` start.
constexpr qsizetype local = 0;
// A local header has 30 fixed bytes, then the one-letter name and the nine stored bytes, so the
// directory starts at 40. Its record takes 46 + 1 bytes, which puts the end record at 87. Another
// name or content in `oneEntry` would shift both.
constexpr qsizetype central = 30 + 1 + 9;
constexpr qsizetype end = central + 46 + 1;

QByteArray oneEntry()
{
    return ZipWriter::archive({{"a", "123456789"}}, ZipWriter::Method::stored);
}

// The type of `value` decides how many bytes are overwritten, so callers name it to match the
// width of the field. `bytes` is a copy, and the range is not checked.
template <typename Field>
QByteArray patched(QByteArray bytes, qsizetype offset, Field value)
{
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

/// An archive of compressed copies of `content`, each claiming to hold `size` bytes.
QByteArray deflated(const QByteArray &content, quint32 size, int copies = 1)
{
    QList<ZipWriter::Entry> entries;
    for (int index = 0; index < copies; ++index)
        entries.append({QString::number(index), content});
    return DeflatedZip::archive(entries, QList<quint32>(copies, size));
}

QString unpackError(const QByteArray &bytes)
{
    return errorOf([&] { return ImportZip::files(bytes); });
}

}

TEST(ZipWriter, WritesTheSameBytesEveryTime)
{
    // The checksum 0xCBF43926 shows as 2639f4cb, low byte first. The last line gives the
    // directory's size, 0x2f = 47, and its start, 0x28 = 40.
    EXPECT_EQ(oneEntry().toHex(),
              "504b0304140000080000000021002639f4cb09000000090000000100000061313233343536373839"
              "504b01021400140000080000000021002639f4cb090000000900000001000000000000000000000000000000000061"
              "504b050600000000010001002f000000280000000000");
}

TEST(ZipWriter, DeflatesEveryEntryTheSameWayEveryTime)
{
    const QByteArray text = QByteArray("<w:p><w:r><w:t>été</w:t></w:r></w:p>").repeated(1000);
    const QByteArray bytes = ZipWriter::archive({{"a", text}, {"b", ""}});
    EXPECT_EQ(bytes, ZipWriter::archive({{"a", text}, {"b", ""}}));
    EXPECT_LT(bytes.size(), text.size() / 10);
    // Offset 8 of a local header holds the method, and 8 means deflate.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + local + 8), 8);
    EXPECT_EQ(ImportZip::files(bytes), (ImportZip::Files{{"a", text}, {"b", ""}}));
}

TEST(ZipWriter, ChecksumsBytesInPieces)
{
    EXPECT_EQ(ZipWriter::crc32({}), 0u);
    EXPECT_EQ(ZipWriter::crc32("123456789"), 0xCBF43926u);
    // The checksum so far is passed on as the second argument, and an empty piece in the middle
    // must leave it unchanged.
    EXPECT_EQ(ZipWriter::crc32("6789", ZipWriter::crc32(QByteArray(), ZipWriter::crc32("12345"))), 0xCBF43926u);
}

TEST(ImportZip, ReadsStoredAndCompressedEntries)
{
    // Names come back as they were written, even with a trailing slash or a leading "../".
    EXPECT_EQ(ImportZip::files(ZipWriter::archive({{"été/", ""}, {"../b", "x"}}, ZipWriter::Method::stored)),
              (ImportZip::Files{{"été/", ""}, {"../b", "x"}}));
    EXPECT_EQ(ImportZip::files(deflated("abcabcabc", 9)).value("0"), "abcabcabc");
    // The sizes of a local header are unknown to a program that writes as it goes.
    EXPECT_EQ(unpackError(patched<quint32>(oneEntry(), local + 18, 0)), "");
}

TEST(ImportZip, LooksPastACommentEvenOneThatImitatesTheEnd)
{
    // The longest comment a 16-bit length allows, opening with the signature of an end record.
    // Read as a record, that imitation announces an empty comment although thousands of bytes
    // follow, so a search from the back must go on to the real one.
    const QByteArray commented =
        patched<quint16>(oneEntry(), end + 20, 65'535) + QByteArray("PK\5\6").leftJustified(65'535, '\0');
    EXPECT_EQ(unpackError(commented), "");
    // One byte more than the announced comment breaks the match with the end of the file.
    EXPECT_EQ(unpackError(commented + 'x'), invalid);
}

TEST(ImportZip, RefusesAnyInconsistency)
{
    // Each case upsets one rule. "short" keeps 21 bytes, one less than an end record. "method"
    // changes both headers, so that they agree on a method that is not supported. 0xFFFFFFFF would
    // wrap around if added to an offset in 32 bits. 0xE9 alone is not valid UTF-8. The two
    // spellings of "é" differ in bytes but are the same text once normalized. The last two streams
    // unpack to nine bytes while claiming eight and ten.
    const std::pair<const char *, QByteArray> cases[] = {
        {"empty", ZipWriter::archive({})},
        {"short", oneEntry().right(21)},
        {"other disk", patched<quint16>(oneEntry(), end + 4, 1)},
        {"counts differ", patched<quint16>(oneEntry(), end + 8, 2)},
        {"directory size", patched<quint32>(oneEntry(), end + 12, 46)},
        {"encrypted", patched<quint16>(oneEntry(), central + 8, 1)},
        {"method", patched<quint16>(patched<quint16>(oneEntry(), central + 10, 12), local + 8, 12)},
        {"local method", patched<quint16>(oneEntry(), local + 8, 8)},
        {"checksum", patched<quint32>(oneEntry(), central + 16, 1)},
        {"sizes differ", patched<quint32>(oneEntry(), central + 24, 8)},
        {"data past the end", patched<quint32>(oneEntry(), central + 20, 0xFFFFFFFF)},
        {"header past the end", patched<quint32>(oneEntry(), central + 42, 0xFFFFFFFF)},
        {"name", patched<quint8>(oneEntry(), central + 46, 0xE9)},
        {"same name", ZipWriter::archive({{"é", ""}, {"e\u0301", ""}})},
        {"longer stream", deflated("abcabcabc", 8)},
        {"shorter stream", deflated("abcabcabc", 10)},
    };
    for (const auto &[what, bytes] : cases)
        EXPECT_EQ(unpackError(bytes), invalid) << what;
}

TEST(ImportZip, RefusesEntriesThatShareTheirData)
{
    const QByteArray large(1000, 'x');
    const QByteArray bytes = ZipWriter::archive({{"a", large}, {"b", ""}}, ZipWriter::Method::stored);
    const qsizetype first = bytes.indexOf("PK\1\2");
    // Copies the fixed part of the first directory record over that of the second, whose name "b"
    // stays. Both names then point to the same local header and data.
    EXPECT_EQ(unpackError(QByteArray(bytes).replace(first + 46 + 1, 46, bytes.sliced(first, 46))), invalid);
}

TEST(ImportZip, CapsTheNumberAndTheSizeOfEntries)
{
    QList<ZipWriter::Entry> entries;
    while (entries.size() < 4096)
        entries.append({QString::number(entries.size()), ""});
    // 4096 entries are still accepted; the next line adds one more.
    EXPECT_EQ(unpackError(ZipWriter::archive(entries)), "");
    EXPECT_EQ(unpackError(ZipWriter::archive(entries << ZipWriter::Entry{"more", ""})), invalid);

    const QByteArray largest(20'000'000, '0');
    // Four entries of 20,000,000 bytes reach 80,000,000 exactly and pass. A fifth exceeds the
    // total, while a single entry one byte larger is refused for its own size.
    EXPECT_EQ(unpackError(deflated(largest, 20'000'000, 4)), "");
    EXPECT_EQ(unpackError(deflated(largest, 20'000'000, 5)), "Le contenu décompressé du fichier Office dépasse 80 Mo.");
    EXPECT_EQ(unpackError(deflated(largest + '0', 20'000'001)), invalid);
}

TEST(ImportZip, ChecksEntriesTooLargeToHoldWithoutKeepingThem)
{
    const QByteArray large(30'000'000, '0');
    const QByteArray bytes = ZipWriter::archive({{"large", large}, {"small", "x"}});
    // Entries named in the second argument may exceed the limit for one entry: they are unpacked
    // and verified, but only their checksum is returned. Without that, the same archive is
    // refused.
    const ImportZip::Contents contents = ImportZip::contents(bytes, {"large"});
    EXPECT_EQ(contents.files, (ImportZip::Files{{"small", "x"}}));
    EXPECT_EQ(contents.checked, (QHash<QString, quint32>{{"large", ZipWriter::crc32(large)}}));
    EXPECT_EQ(unpackError(bytes), invalid);

    // Searched for, since the compressed length before it is not a fixed number.
    const qsizetype central = bytes.indexOf("PK\1\2");
    // Offset 16 is the checksum and 24 the unpacked size, here wrong by one byte in either
    // direction.
    for (const auto &[offset, value] : {std::pair{16, 1u}, {24, 30'000'001u}, {24, 29'999'999u}}) {
        const QByteArray damaged = patched<quint32>(bytes, central + offset, value);
        EXPECT_EQ(errorOf([&] { return ImportZip::contents(damaged, {"large"}); }), invalid) << offset << value;
    }
}
