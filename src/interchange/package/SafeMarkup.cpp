#include "interchange/package/SafeMarkup.h"

#include "core/Unicode.h"
#include "interchange/ScenarioImporter.h"
#include "model/ScenarioError.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <libxml/HTMLparser.h>

#include <memory>
#include <string_view>

namespace {

constexpr auto xmlDeclarationsRefused = "Les déclarations d’entités XML ne sont pas acceptées.";
constexpr auto xmlInvalid = "Le document contient un fichier XML invalide.";

/// Both parsers compare each attribute of a tag with all those before it, which for a million would take hours.
constexpr int mostAttributes = 1000;

bool holdsDeclarations(const QByteArray &utf8)
{
    for (qsizetype start = utf8.indexOf("<!"); start >= 0; start = utf8.indexOf("<!", start + 1)) {
        for (const std::string_view declaration : {"<!DOCTYPE", "<!ENTITY"}) {
            if (qstrnicmp(utf8.constData() + start, declaration.data(), declaration.size()) == 0)
                return true;
        }
    }
    return false;
}

/// The characters that the XML parser will see, which recognises UTF-16 even without its byte-order mark.
QByteArray asUtf8(const QByteArray &xml)
{
    const auto encoding = QStringConverter::encodingForData(xml, u'<').value_or(QStringConverter::Utf8);
    if (encoding == QStringConverter::Utf8 && xml.isValidUtf8())
        return xml;
    (void)ScenarioImporter::text(xml); // Refuses what is neither UTF-8 nor UTF-16.
    return QString(QStringDecoder(encoding).decode(xml)).toUtf8();
}

/// How many quoted values an XML tag has, from just after its "<".
int valuesInTag(std::string_view tag)
{
    int values = 0;
    for (size_t index = 0; index < tag.size() && tag[index] != '>'; ++index) {
        if (tag[index] == '"' || tag[index] == '\'') {
            index = std::min(tag.find(tag[index], index + 1), tag.size());
            ++values;
        }
    }
    return values;
}

bool holdsEndlessTag(const QByteArray &xml)
{
    for (qsizetype start = xml.indexOf('<'); start >= 0;) {
        const qsizetype next = xml.indexOf('<', start + 1);
        const std::string_view tag(xml.begin() + start + 1, next < 0 ? xml.end() : xml.begin() + next);
        if (!tag.starts_with('!') && valuesInTag(tag) > mostAttributes)
            return true;
        start = next;
    }
    return false;
}

void checkBeforeParsing(const QByteArray &xml)
{
    const QByteArray utf8 = asUtf8(xml);
    if (holdsDeclarations(utf8))
        throw ScenarioError::invalid(xmlDeclarationsRefused);
    // XML has no place for a NUL, which could hide a tag in UTF-16 further on.
    if (utf8.contains('\0') || holdsEndlessTag(utf8))
        throw ScenarioError::invalid(xmlInvalid);
}

/// The parser decodes the rest of a file as its declaration says, which could hide from the checks above what it then
/// reads.
bool declaresOtherEncoding(const QXmlStreamReader &reader)
{
    const QStringView declared = reader.documentEncoding();
    const auto encoding = QStringConverter::encodingForName(declared.toLatin1().constData());
    return !declared.isEmpty() && encoding != QStringConverter::Utf8 && encoding != QStringConverter::Utf16
           && encoding != QStringConverter::Utf16LE && encoding != QStringConverter::Utf16BE;
}

void addToken(XmlTree &tree, const QXmlStreamReader &reader)
{
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartDocument:
        if (declaresOtherEncoding(reader))
            throw ScenarioError::invalid(ScenarioImporter::encodingRefused);
        break;
    case QXmlStreamReader::StartElement:
        if (!tree.open(reader.qualifiedName()))
            throw ScenarioError::invalid(xmlInvalid);
        // Kept const: a copy that is changed, as a loop over it would, takes one more allocation for each element.
        for (const QXmlStreamAttributes attributes = reader.attributes();
             const QXmlStreamAttribute &attribute : attributes)
            tree.addAttribute(attribute.qualifiedName(), attribute.value());
        break;
    case QXmlStreamReader::EndElement:
        tree.close();
        break;
    case QXmlStreamReader::Characters:
        tree.addText(reader.text());
        break;
    case QXmlStreamReader::DTD:
        throw ScenarioError::invalid(xmlDeclarationsRefused);
    case QXmlStreamReader::Invalid:
        throw ScenarioError::invalid(xmlInvalid);
    default:
        break;
    }
}

/// Feeds libxml2 and receives its events. Its own tree is never built: that takes a hundred bytes and more for each
/// tag.
struct PageListener
{
    const htmlParserCtxt &context;
    QByteArrayView unread;
    XmlTree &tree;
    bool isTooDeep = false;

    /// Only the parser knows where a tag of HTML ends. It keeps two slots for each attribute, and doubles its room.
    [[nodiscard]] bool isTooComplex() const { return isTooDeep || context.maxatts > 4 * mostAttributes; }

    static int read(void *self, char *buffer, int room)
    {
        PageListener &listener = *static_cast<PageListener *>(self);
        const qsizetype length = listener.isTooComplex() ? 0 : std::min<qsizetype>(room, listener.unread.size());
        std::copy_n(listener.unread.begin(), length, buffer);
        listener.unread = listener.unread.sliced(length);
        return int(length);
    }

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

/// False when the page nests too deeply or has an endless tag.
bool readPage(const QByteArray &utf8, XmlTree &tree)
{
    constexpr int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | HTML_PARSE_NOERROR
                            | HTML_PARSE_NOWARNING | int(XML_PARSE_HUGE);
    const std::unique_ptr<htmlParserCtxt, void (*)(htmlParserCtxt *)> parser(htmlNewParserCtxt(), htmlFreeParserCtxt);
    Q_CHECK_PTR(parser);
    PageListener listener{*parser, utf8, tree};
    parser->_private = &listener;
    *parser->sax = {.startElement = PageListener::start,
                    .endElement = PageListener::end,
                    .characters = PageListener::text,
                    .ignorableWhitespace = PageListener::text};
    htmlCtxtReadIO(parser.get(), PageListener::read, nullptr, &listener, nullptr, "UTF-8", options);
    return !listener.isTooComplex();
}

}

XmlNode SafeMarkup::xml(const QByteArray &bytes)
{
    checkBeforeParsing(bytes);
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
    QByteArray page;
    for (const QStringView piece : QStringView(text).split(html5Doctype))
        page += piece.toUtf8();
    // A form feed is white space in a page, which the parser would drop, joining the words that it separates.
    page.replace('\f', ' ');
    if (holdsDeclarations(page))
        throw ScenarioError::invalid("Ce document HTML contient des déclarations non prises en charge.");
    const XmlNode::Tree tree(new XmlTree);
    if (!readPage(page, *tree))
        throw ScenarioError::invalid("Ce document HTML est trop complexe pour être lu.");
    tree->finish();
    return XmlNode(tree);
}
