#include "FuzzInput.h"
#include "core/Unicode.h"
#include "model/TextMerge.h"

#include <cstdlib>

namespace {

QString text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

/// A merge in which one side, or both alike, changed the text must give that change.
void expect(const std::optional<QString> &merged, const QString &wanted)
{
    if (!merged || !Unicode::equal(*merged, wanted))
        std::abort();
}

}

/// Base, local and remote, cut at zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> parts =
        FuzzInput::parts(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), 3);
    const QString base = text(parts[0]);
    const QString local = text(parts[1]);
    const QString remote = text(parts[2]);
    (void)TextMerge::merge(base, local, remote);
    expect(TextMerge::merge(base, local, base), local);
    expect(TextMerge::merge(base, base, remote), remote);
    expect(TextMerge::merge(base, local, local), local);
    return 0;
}
