/*
 * Wraps a scenario in a small JSON envelope and gets it back out of a page or a Word package. Both
 * readers find the payload, compute the checksum of the document around it and hand the two to the
 * same decoding step, which compares that checksum with the stored one. An empty result tells the
 * caller to read the visible document instead.
 */
#include "interchange/ExportPayload.h"

#include "core/JSON.h"
#include "core/Result.h"
#include "interchange/import/ScenarioJSONReader.h"
#include "interchange/package/ImportZip.h"
#include "interchange/package/OfficePackage.h"
#include "interchange/package/ZipWriter.h"

namespace {

constexpr auto formatName = "trevalune-export";

/// Of the text in UTF-8, encoded a line at a time since a page can be large.
quint32 checksumOf(QStringView text)
{
    quint32 checksum = 0;
    while (!text.isEmpty()) {
        const qsizetype lineEnd = text.indexOf('\n');
        // The line feed stays with its line, so the pieces cover the whole text. A cut after a
        // line feed never splits a surrogate pair, and passing the checksum on gives the same
        // result as one pass.
        const QStringView line = lineEnd < 0 ? text : text.first(lineEnd + 1);
        checksum = ZipWriter::crc32(line.toUtf8(), checksum);
        text = text.sliced(line.size());
    }
    return checksum;
}

}

QByteArray ExportPayload::encode(const Scenario &scenario, quint32 checksum)
{
    return QByteArray(R"({"format":")") + formatName + R"(","version":1,"checksum":)" + QByteArray::number(checksum)
           + R"(,"scenario":)" + Scenario::encode(scenario.fields) + '}';
}

std::optional<Scenario> ExportPayload::decode(const QByteArray &payload, quint32 checksum)
{
    try {
        const JSONObject root = JSON::parse(payload).toObject();
        // The key itself must exist, so that a payload without a checksum cannot match through the
        // number that a missing value reads as.
        if (root["format"] != formatName || !root.contains("checksum") || root["checksum"].toNumber() != checksum)
            return std::nullopt;
        return ScenarioJSONReader::native(root["scenario"]);
    } catch (const UserError &) {
        return std::nullopt;
    }
}

// The checksum covers the text from the first "<body" through the last closing body tag, both
// included. The payload has to lie outside that span, since a checksum cannot cover itself.
std::optional<Scenario> ExportPayload::html(const QString &page)
{
    const QLatin1String marker(htmlMarker);
    const QLatin1String bodyEndTag("</body>");
    const qsizetype markerStart = page.indexOf(marker);
    if (markerStart < 0)
        return std::nullopt;
    const QStringView afterMarker = QStringView(page).sliced(markerStart + marker.size());
    const qsizetype payloadLength = afterMarker.indexOf(u"</script>");
    const qsizetype bodyStart = page.indexOf("<body");
    const qsizetype bodyEnd = page.lastIndexOf(bodyEndTag);
    // A missing closing tag gives -1, which the last comparison catches along with tags in the
    // wrong order.
    if (payloadLength < 0 || bodyStart < 0 || bodyEnd < bodyStart)
        return std::nullopt;
    const QStringView body = QStringView(page).first(bodyEnd + bodyEndTag.size()).sliced(bodyStart);
    return decode(afterMarker.first(payloadLength).toUtf8(), checksumOf(body));
}

std::optional<Scenario> ExportPayload::word(const QByteArray &bytes)
{
    // The visible document is only checked, since that of a large scenario weighs more than a reader may hold.
    const auto package =
        Result<ImportZip::Contents>::of([&] { return ImportZip::contents(bytes, {OfficePackage::wordDocument}); });
    // Both are needed: the payload's bytes, and the checksum of the visible document to compare
    // with.
    if (!package || !package->files.contains(wordPart) || !package->checked.contains(OfficePackage::wordDocument))
        return std::nullopt;
    return decode(package->files.value(wordPart), package->checked.value(OfficePackage::wordDocument));
}
