#pragma once

#include <QHash>
#include <QString>

/// Unpacks, in memory, a ZIP archive that nobody vouches for.
namespace ImportZip {

constexpr qsizetype maximumEntries = 4096;
constexpr qsizetype maximumEntryBytes = 20'000'000;
constexpr qsizetype maximumTotalBytes = 80'000'000;

/// The bytes of each entry, by its name.
using Files = QHash<QString, QByteArray>;

/// Throws a `UserError`: one bad entry refuses the whole archive.
[[nodiscard]] Files files(QByteArrayView archive);

/// Throws when an archive unfolds into this many bytes and they are too many.
void checkUnpackedSize(qsizetype bytes);

}
