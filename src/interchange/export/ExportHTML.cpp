/*
 * Assembles the whole page as bytes: a head with the title, styles and embedded copy of the
 * scenario, then the visible body. The body is built first, although it is written last, because
 * the copy in the head carries its checksum. The blockHtml() overloads turn the parsed blocks of a
 * Markdown text into HTML, and markdown() picks one for each block.
 */
#include "interchange/export/ExportHTML.h"

#include "core/Bundle.h"
#include "core/Unicode.h"
#include "interchange/ExportPayload.h"
#include "interchange/package/ZipWriter.h"
#include "richtext/KaTeX.h"
#include "richtext/RichText.h"

using RichText::inlineHtml;

namespace {

constexpr auto pageStart =
    R"(<!doctype html><html lang="fr"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1"><meta name="generator" content="Trevalune">)";

QString blockHtml(const RichText::Paragraph &paragraph)
{
    QStringList lines;
    for (const QString &line : paragraph.lines)
        lines.append(inlineHtml(line));
    return "<p>" + lines.join("<br>") + "</p>";
}

QString blockHtml(const RichText::Heading &heading)
{
    // Levels 1 and 2 become h5 and deeper ones h6, since the page itself uses h1 to h3. Both texts
    // go into one arg() call, so a "%1" typed in a heading is not replaced.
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
    // A formula without its closing marks is shown as typed: the opening $$, then its lines, with
    // no second $$ added.
    return "<p>$$<br>" + formula.split('\n').join("<br>") + "</p>";
}

}

QByteArray ExportHTML::document(const Scenario &scenario, Audience audience, Math math, const QDateTime &date)
{
    const ExportContent content(scenario, audience);
    const bool typesets = math == Math::Typeset;
    // These pieces run from the body's opening tag to its closing tag, script included. The
    // checksum covers exactly these bytes, so anything added to them must be added before the loop
    // below.
    QByteArrayList visible = QByteArrayList{"<body><main>\n"} + body(content, date);
    visible += {"\n</main>", typesets ? "<script>renderMath(document.body)</script>" : "", "</body>"};
    quint32 checksum = 0;
    for (const QByteArray &piece : std::as_const(visible))
        checksum = ZipWriter::crc32(piece, checksum);

    // Escaped, so that no "</script>" in a text ends the element.
    const QByteArray payload = ExportPayload::encode(scenario, checksum).replace("<", "\\u003c");
    const QString title = "\n<title>" + Unicode::withLineFeeds(content.title.toHtmlEscaped()) + "</title>\n";
    const QByteArray head = pageStart + (typesets ? title + KaTeX::head() : title).toUtf8() + "\n<style>"
                            + Bundle::module().contents("export.css") + "</style>\n" + ExportPayload::htmlMarker;
    return (QByteArrayList{head, payload, "</script>\n</head>"} << visible << "</html>").join();
}

QString ExportHTML::markdown(const QString &text)
{
    QStringList pieces;
    // Overload resolution chooses the function, so a new kind of block does not compile until it
    // has its own blockHtml().
    for (const RichText::Block &block : RichText::blocks(text))
        pieces.append(std::visit([](const auto &kind) { return blockHtml(kind); }, block));
    return pieces.join('\n');
}
