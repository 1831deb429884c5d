/*
 * Decodes an imported file as UTF-16 when it starts with a byte order mark for it, otherwise as
 * UTF-8, and throws if that fails.
 */
#include "core/Unicode.h"
#include "interchange/ScenarioImporter.h"
#include "model/ScenarioError.h"

#include <QtEndian>

namespace {

/// QStringDecoder would accept an odd length and lone surrogates.
std::optional<QString> fromUtf16(const QByteArray &bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    if (bytes.startsWith('\xFF'))
        qFromLittleEndian<char16_t>(bytes.constData(), text.size(), text.data());
    else
        qFromBigEndian<char16_t>(bytes.constData(), text.size(), text.data());
    // The division above drops an odd last byte: five bytes give two units, and are refused here.
    return bytes.size() % 2 == 0 && text.isValidUtf16() ? std::optional(text) : std::nullopt;
}

}

QString ScenarioImporter::text(const QByteArray &bytes)
{
    const bool isUtf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    std::optional<QString> text = isUtf16 ? fromUtf16(bytes) : Unicode::fromUtf8(bytes);
    if (!text)
        throw ScenarioError::invalid(encodingRefused);
    if (text->startsWith(QChar::ByteOrderMark))
        text->remove(0, 1);
    return Unicode::withLineFeeds(std::move(*text));
}
