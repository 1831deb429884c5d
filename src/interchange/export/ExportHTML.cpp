#include "interchange/export/ExportHTML.h"

#include "core/Bundle.h"
#include "core/Unicode.h"
#include "interchange/ExportPayload.h"
#include "interchange/package/StoredZip.h"
#include "richtext/KaTeX.h"
#include "richtext/RichText.h"

using RichText::inlineHtml;

namespace {

constexpr auto page =
    R"(<!doctype html><html lang="fr"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1"><meta name="generator" content="Trevalune">
<title>%1</title>
%2
<style>%3</style>
%4</script>
</head>%5</html>)";

QString blockHtml(const RichText::Paragraph &paragraph)
{
    QStringList lines;
    for (const QString &line : paragraph.lines)
        lines.append(inlineHtml(line));
    return "<p>" + lines.join("<br>") + "</p>";
}

QString blockHtml(const RichText::Heading &heading)
{
    return QString("<%1>%2</%1>").arg(heading.level < 3 ? "h5" : "h6", inlineHtml(heading.text));
}

QString blockHtml(const RichText::List &list)
{
    QString items;
    for (const QString &item : list.items)
        items += "<li>" + inlineHtml(item) + "</li>";
    return QString("<%1>%2</%1>").arg(list.ordered ? "ol" : "ul", items);
}

QString blockHtml(const RichText::Quote &quote)
{
    return "<blockquote><p>" + inlineHtml(quote.text) + "</p></blockquote>";
}

QString blockHtml(const RichText::Math &math)
{
    const QString formula = math.formula.toHtmlEscaped();
    if (math.closed)
        return "<p class=\"math-block\">$$\n" + formula + "\n$$</p>";
    return "<p>$$<br>" + formula.split('\n').join("<br>") + "</p>";
}

}

QString ExportHTML::document(const Scenario &scenario, Audience audience, Math math, const QDateTime &date)
{
    const ExportContent content(scenario, audience);
    const bool typesets = math == Math::Typeset;
    // An import sees line feeds only, and must find the same checksum.
    const QString visible =
        Unicode::withLineFeeds("<body><main>\n" + body(content, date) + "\n</main>"
                               + (typesets ? "<script>renderMath(document.body)</script>" : "") + "</body>");
    // Escaped, so that no "</script>" in a text ends the element.
    const QByteArray payload =
        ExportPayload::encode(scenario, StoredZip::crc32(visible.toUtf8())).replace("<", "\\u003c");
    return QString(page).arg(Unicode::withLineFeeds(content.title.toHtmlEscaped()),
                             typesets ? KaTeX::head() : QString(), QString(Bundle::module().contents("export.css")),
                             QString(ExportPayload::htmlMarker + payload), visible);
}

QString ExportHTML::markdown(const QString &text)
{
    QStringList pieces;
    for (const RichText::Block &block : RichText::blocks(text))
        pieces.append(std::visit([](const auto &kind) { return blockHtml(kind); }, block));
    return pieces.join('\n');
}
