#include "interchange/import/ScenarioOfficeReader.h"

namespace {

/// Word writes some things, such as text boxes, once for each generation of readers.
std::optional<XmlNode> firstAlternativeWithText(const XmlNode &alternatives)
{
    std::optional<XmlNode> chosen;
    alternatives.forEachChild([&](const XmlNode &alternative) {
        if (!chosen && alternative.firstDescendant(u"t"))
            chosen = alternative;
    });
    return chosen;
}

/// Appends the text inside `parent`, except that of the paragraphs within it, which go to `onParagraph`.
void appendText(QString &text, const XmlNode &parent, const auto &onParagraph)
{
    parent.forEachChild([&](const XmlNode &node) {
        const QStringView name = node.name();
        if (name == u"t") {
            text += node.text();
        } else if (name == u"br" || name == u"cr") {
            text += '\n';
        } else if (name == u"tab") {
            text += '\t';
        } else if (name == u"p") {
            onParagraph(node);
        } else if (name == u"AlternateContent") {
            if (const std::optional<XmlNode> alternative = firstAlternativeWithText(node))
                appendText(text, *alternative, onParagraph);
        } else if (name != u"pPr") { // The tabs among a paragraph's properties are its tab stops.
            appendText(text, node, onParagraph);
        }
    });
}

/// The paragraph's own line, then those of the paragraphs within it.
void appendLines(QString &lines, const XmlNode &paragraph)
{
    QString inner;
    appendText(lines, paragraph, [&](const XmlNode &nested) { appendLines(inner, nested); });
    lines += '\n' + inner;
}

}

QString ScenarioOfficeReader::paragraphText(const XmlNode &paragraph)
{
    QString text;
    appendText(text, paragraph, [&](const XmlNode &nested) { text += paragraphText(nested); });
    return text;
}

QString ScenarioOfficeReader::paragraphs(const XmlNode &document)
{
    QString lines;
    QString outsideParagraphs;
    appendText(outsideParagraphs, document, [&](const XmlNode &paragraph) { appendLines(lines, paragraph); });
    lines.chop(1);
    return lines;
}
