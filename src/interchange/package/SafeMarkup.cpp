#include "interchange/package/SafeMarkup.h"

#include "core/Unicode.h"
#include "interchange/ScenarioImporter.h"
#include "model/ScenarioError.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <libxml/HTMLparser.h>

#include <memory>
#include <string_view>

namespace {

constexpr auto xmlDeclarationsRefused = "Les déclarations d’entités XML ne sont pas acceptées.";
constexpr auto xmlInvalid = "Le document contient un fichier XML invalide.";

bool holdsDeclarations(const QString &text)
{
    return text.contains("<!DOCTYPE", Qt::CaseInsensitive) || text.contains("<!ENTITY", Qt::CaseInsensitive);
}

/// How many words a tag has, from just after its "<". Quoted values do not count.
int wordsInTag(std::string_view tag)
{
    int words = 0;
    bool followsSpace = true;
    for (size_t index = 0; index < tag.size() && tag[index] != '>'; ++index) {
        const char byte = tag[index];
        if (byte == '"' || byte == '\'')
            index = std::min(tag.find(byte, index + 1), tag.size());
        const bool isSpace = QChar::isSpace(uchar(byte));
        words += followsSpace && !isSpace;
        followsSpace = isSpace;
    }
    return words;
}

/// Both parsers compare each attribute of a tag with all those before it, which for a million would take hours.
bool holdsEndlessTag(const QByteArray &markup)
{
    constexpr int mostWords = 1000;
    for (qsizetype start = markup.indexOf('<'); start >= 0;) {
        const qsizetype next = markup.indexOf('<', start + 1);
        const std::string_view tag(markup.begin() + start + 1, next < 0 ? markup.end() : markup.begin() + next);
        if (!tag.starts_with('!') && wordsInTag(tag) > mostWords)
            return true;
        start = next;
    }
    return false;
}

void addToken(XmlTree &tree, const QXmlStreamReader &reader)
{
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartElement:
        if (!tree.open(reader.qualifiedName()))
            throw ScenarioError::invalid(xmlInvalid);
        for (const QXmlStreamAttribute &attribute : reader.attributes())
            tree.addAttribute(attribute.qualifiedName(), attribute.value());
        break;
    case QXmlStreamReader::EndElement:
        tree.close();
        break;
    case QXmlStreamReader::Characters:
        tree.addText(reader.text());
        break;
    case QXmlStreamReader::DTD:
        // UTF-16 without its byte-order mark hides the declaration from a search, but not from the parser.
        throw ScenarioError::invalid(xmlDeclarationsRefused);
    case QXmlStreamReader::Invalid:
        throw ScenarioError::invalid(xmlInvalid);
    default:
        break;
    }
}

/// Receives libxml2's events. Its own tree is never built: that takes a hundred bytes and more for each tag.
struct PageListener
{
    XmlTree &tree;
    bool isTooDeep = false;

    static PageListener &of(void *parser)
    {
        return *static_cast<PageListener *>(static_cast<htmlParserCtxt *>(parser)->_private);
    }

    static QString decoded(const xmlChar *text, int length = -1)
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(text), length);
    }

    static void start(void *parser, const xmlChar *name, const xmlChar **attributes)
    {
        PageListener &listener = of(parser);
        if (!listener.tree.open(decoded(name))) {
            listener.isTooDeep = true;
            xmlStopParser(static_cast<htmlParserCtxt *>(parser));
            return;
        }
        for (; attributes && attributes[0]; attributes += 2)
            listener.tree.addAttribute(decoded(attributes[0]), decoded(attributes[1]));
    }

    static void end(void *parser, const xmlChar *) { of(parser).tree.close(); }
    static void text(void *parser, const xmlChar *text, int length) { of(parser).tree.addText(decoded(text, length)); }
};

/// False when the page nests too deeply.
bool readPage(const QByteArray &utf8, XmlTree &tree)
{
    constexpr int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | HTML_PARSE_NOERROR
                            | HTML_PARSE_NOWARNING | int(XML_PARSE_HUGE);
    const std::unique_ptr<htmlParserCtxt, void (*)(htmlParserCtxt *)> parser(htmlNewParserCtxt(), htmlFreeParserCtxt);
    Q_CHECK_PTR(parser);
    PageListener listener{tree};
    parser->_private = &listener;
    *parser->sax = {.startElement = PageListener::start,
                    .endElement = PageListener::end,
                    .characters = PageListener::text,
                    .ignorableWhitespace = PageListener::text};
    htmlCtxtReadMemory(parser.get(), utf8.constData(), int(utf8.size()), nullptr, "UTF-8", options);
    return !listener.isTooDeep;
}

}

XmlNode SafeMarkup::xml(const QByteArray &bytes)
{
    if (holdsDeclarations(ScenarioImporter::text(bytes)))
        throw ScenarioError::invalid(xmlDeclarationsRefused);
    if (holdsEndlessTag(bytes))
        throw ScenarioError::invalid(xmlInvalid);
    // From a device, the parser decodes a little at a time instead of the whole file at once.
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&device);
    reader.setNamespaceProcessing(false);
    const XmlNode::Tree tree(new XmlTree);
    while (reader.readNext() != QXmlStreamReader::EndDocument)
        addToken(*tree, reader);
    tree->finish();
    return XmlNode(tree);
}

XmlNode SafeMarkup::html(const QString &text)
{
    static const QRegularExpression html5Doctype = Unicode::pattern(R"((?i)<!doctype\s+html\s*>)");
    const QByteArray page = [&] {
        const QString rest = QString(text).remove(html5Doctype);
        if (holdsDeclarations(rest))
            throw ScenarioError::invalid("Ce document HTML contient des déclarations non prises en charge.");
        return rest.toUtf8();
    }();
    const XmlNode::Tree tree(new XmlTree);
    if (holdsEndlessTag(page) || !readPage(page, *tree))
        throw ScenarioError::invalid("Ce document HTML est trop complexe pour être lu.");
    tree->finish();
    return XmlNode(tree);
}
