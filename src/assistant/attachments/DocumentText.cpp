/*
 * Extracts plain text from Word, PowerPoint, spreadsheet and HTML bytes. The Office formats rely
 * on ScenarioOfficeReader for their content, with the slides first put in order by slideParts().
 * HTML is parsed into a tree that appendContent() walks, using tabs and line feeds to keep the
 * layout of cells and blocks.
 */
#include "assistant/attachments/DocumentText.h"

#include "interchange/ScenarioImporter.h"
#include "interchange/import/ScenarioOfficeReader.h"
#include "interchange/package/SafeMarkup.h"
#include "model/ScenarioError.h"

namespace {

constexpr QStringView skippedElements[] = {u"head", u"style", u"script", u"noscript", u"template"};
constexpr QStringView cellElements[] = {u"td", u"th"};
constexpr QStringView lineElements[] = {u"br",      u"p",     u"div", u"li", u"tr",         u"h1",
                                        u"h2",      u"h3",    u"h4",  u"h5", u"h6",         u"section",
                                        u"article", u"table", u"ul",  u"ol", u"blockquote", u"pre"};

void appendContent(QString &text, const XmlNode &node)
{
    const auto isAmong = [&node](const auto &names) { return std::ranges::count(names, node.name()) > 0; };
    // Returning before the scan drops everything nested in the element as well.
    if (isAmong(skippedElements))
        return;
    node.scan([&](QStringView run) { text += run; }, [&](const XmlNode &child) { appendContent(text, child); });
    // The separator follows the content: a row with cells A and B gives A, tab, B, tab, line feed.
    if (isAmong(cellElements))
        text += '\t';
    else if (isAmong(lineElements))
        text += '\n';
}

/// In the order of their numbers: "slide2.xml" comes before "slide10.xml".
QStringList slideParts(const ImportZip::Files &package)
{
    QStringList paths = package.keys();
    paths.removeIf([](const QString &path) { return !path.startsWith("ppt/slides/slide") || !path.endsWith(".xml"); });
    // Compares the digits as a number, 10 for "ppt/slides/slide10.xml", and uses the path itself
    // to settle ties.
    std::ranges::sort(paths, {}, [](const QString &path) {
        QString digits = path;
        digits.removeIf([](QChar character) { return !character.isDigit(); });
        return std::pair(digits.toLongLong(), path);
    });
    return paths;
}

}

QString DocumentText::word(const QByteArray &bytes)
{
    return ScenarioOfficeReader::paragraphs(ScenarioOfficeReader::wordDocument(ImportZip::files(bytes)));
}

QString DocumentText::slides(const QByteArray &bytes)
{
    const ImportZip::Files package = ImportZip::files(bytes);
    QStringList slides;
    for (const QString &path : slideParts(package)) {
        // Counts the slides gathered so far, not the number in the path: slide2.xml and slide5.xml
        // alone are labelled 1 and 2.
        slides.append("Diapositive " + QString::number(slides.size() + 1) + '\n'
                      + ScenarioOfficeReader::paragraphs(SafeMarkup::xml(package[path])));
    }
    if (slides.isEmpty())
        throw ScenarioError::invalid("Ce fichier n’est pas une présentation PowerPoint .pptx reconnue.");
    return slides.join("\n\n");
}

QString DocumentText::spreadsheet(const QByteArray &bytes)
{
    QStringList lines;
    for (const QStringList &cells : ScenarioOfficeReader::spreadsheet(bytes))
        lines.append(cells.join('\t'));
    return lines.join('\n');
}

QString DocumentText::html(const QByteArray &bytes)
{
    const XmlNode page = SafeMarkup::html(ScenarioImporter::text(bytes));
    QString text;
    // Without a body the whole page is walked, and a head is then left out by skippedElements.
    appendContent(text, page.firstDescendant(u"body").value_or(page));
    return text;
}
