#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

/// Unpacks, in memory, a ZIP archive that nobody vouches for.
namespace ImportZip {

constexpr qsizetype maximumEntries = 4096;
constexpr qsizetype maximumEntryBytes = 20'000'000;
constexpr qsizetype maximumTotalBytes = 80'000'000;
/// Of the entries that are only checked: they are never held whole, and cost only the time to unpack them.
constexpr qsizetype maximumCheckedBytes = 1'000'000'000;

/// The bytes of each entry, by its name.
using Files = QHash<QString, QByteArray>;

/// Throws a `UserError`: one bad entry refuses the whole archive.
[[nodiscard]] Files files(QByteArrayView archive);

struct Contents
{
    Files files;
    QHash<QString, quint32> checked; ///< The CRC-32 of each entry that was only checked, by its name.
};

/// As `files`, except that the entries named in `checkedOnly` are unpacked a piece at a time and let go once their
/// checksum is verified, so that they may be larger than a part that a reader has to hold.
[[nodiscard]] Contents contents(QByteArrayView archive, const QStringList &checkedOnly);

/// Throws when an archive unfolds into this many bytes and they are too many.
void checkUnpackedSize(qsizetype bytes);

}
