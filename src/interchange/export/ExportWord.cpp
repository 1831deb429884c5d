#include "interchange/export/ExportWord.h"

#include "interchange/ExportPayload.h"
#include "interchange/export/WordBody.h"
#include "interchange/package/ZipWriter.h"

using namespace ExportWord;
using namespace OfficePackage;

namespace {

constexpr auto propertiesPart = "docProps/core.xml";
constexpr auto footerId = "rIdFooter";

/// A part that the main document refers to.
struct Companion
{
    QString id;
    QString kind;
    QString path;
    QString root;
};

QByteArray part(const QString &root)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" + root.toUtf8();
}

QString pageSetup()
{
    constexpr int headerMargin = pageMargin / 2;
    const Xml::Attributes margins{{"w:top", pageMargin},  {"w:right", pageMargin},    {"w:bottom", pageMargin},
                                  {"w:left", pageMargin}, {"w:header", headerMargin}, {"w:footer", headerMargin},
                                  {"w:gutter", 0}};
    const QString page = Xml::empty("w:footerReference", {{"w:type", "default"}, {"r:id", footerId}})
                         + Xml::empty("w:pgSz", {{"w:w", pageWidth}, {"w:h", pageHeight}})
                         + Xml::empty("w:pgMar", margins);
    return Xml::element("w:sectPr", page);
}

QByteArray mainDocument(const ExportContent &content, const QDateTime &date, Prose &prose)
{
    QByteArray xml = part(Xml::opening("w:document", {{"xmlns:w", mainNamespace}, {"xmlns:r", relationshipsNamespace}})
                          + Xml::opening("w:body"));
    build(xml, content, date, prose);
    xml += (pageSetup() + Xml::closing("w:body") + Xml::closing("w:document")).toUtf8();
    return xml;
}

QString settings()
{
    const QString compatibility = Xml::empty(
        "w:compatSetting",
        {{"w:name", "compatibilityMode"}, {"w:uri", "http://schemas.microsoft.com/office/word"}, {"w:val", 15}});
    return Xml::element("w:settings", {{"xmlns:w", mainNamespace}},
                        valued("w:defaultTabStop", 708) + valued("w:hyphenationZone", 425)
                            + valued("w:characterSpacingControl", "doNotCompress")
                            + Xml::element("w:compat", compatibility));
}

QString footer(const QString &title)
{
    const auto field = [](const QString &instruction) {
        return Xml::element("w:fldSimple", {{"w:instr", instruction}}, "<w:r><w:t>1</w:t></w:r>");
    };
    const QString rightTab = Xml::element("w:tabs", Xml::empty("w:tab", {{"w:val", "right"}, {"w:pos", textWidth}}));
    const QString runs = run(title) + "<w:r><w:tab/></w:r>" + field(" PAGE ") + run(" / ") + field(" NUMPAGES ");
    return Xml::element("w:ftr", {{"xmlns:w", mainNamespace}},
                        paragraph(runs, WordStyles::meta, rightTab + spacing(0, 0)));
}

QString properties(const QString &title, const QDateTime &date)
{
    return Xml::element(
        "cp:coreProperties",
        {{"xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
         {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
         {"xmlns:dcterms", "http://purl.org/dc/terms/"},
         {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"}},
        Xml::element("dc:title", Xml::escaped(title)) + Xml::element("dc:creator", "Trevalune")
            + Xml::element("dc:language", "fr-FR")
            + Xml::element("dcterms:created", {{"xsi:type", "dcterms:W3CDTF"}}, date.toUTC().toString(Qt::ISODate)));
}

QString typesOf(const QList<Companion> &companions)
{
    const QString wordType = "application/vnd.openxmlformats-officedocument.wordprocessingml.%1+xml";
    QList<ContentType> types{{wordDocument, wordType.arg("document.main")}};
    for (const Companion &companion : companions)
        types.append({companion.path, wordType.arg(companion.kind)});
    types.append(ContentType{propertiesPart, "application/vnd.openxmlformats-package.core-properties+xml"});
    return contentTypes({{"json", "application/json"}}, types);
}

QString rootRelationships()
{
    return relationships(
        {{"rId1", relationshipType("officeDocument"), wordDocument},
         {"rId2", QString(packageRelationshipsNamespace) + "/metadata/core-properties", propertiesPart}});
}

QString documentRelationships(const QList<Companion> &companions, const Prose &prose)
{
    QList<Relationship> parts;
    for (const Companion &companion : companions)
        parts.append({companion.id, relationshipType(companion.kind), companion.path.section('/', -1)});
    return relationships(parts + prose.links());
}

}

QByteArray ExportWord::document(const Scenario &scenario, Audience audience, const QDateTime &date)
{
    const ExportContent content(scenario, audience);
    Prose prose;
    const QByteArray visible = mainDocument(content, date, prose);
    const QList<Companion> companions{
        {"rIdStyles", "styles", wordStyles, styles()},
        {"rIdNumbering", "numbering", "word/numbering.xml", prose.numbering()},
        {"rIdSettings", "settings", "word/settings.xml", settings()},
        {footerId, "footer", "word/footer1.xml", footer(content.title)},
    };

    QList<ZipWriter::Entry> entries{
        {contentTypesPart, part(typesOf(companions))},
        {rootRelationshipsPart, part(rootRelationships())},
        {wordDocument, visible},
        {"word/_rels/document.xml.rels", part(documentRelationships(companions, prose))},
    };
    for (const Companion &companion : companions)
        entries.append({companion.path, part(companion.root)});
    entries.append({propertiesPart, part(properties(content.title, date))});
    entries.append({ExportPayload::wordPart, ExportPayload::encode(scenario, ZipWriter::crc32(visible))});
    return ZipWriter::archive(entries);
}
