/*
 * Writes the parts of a .docx package and zips them. The main document comes first, because
 * writing its prose gathers the list numbering and the links that other parts then describe. The
 * companions list drives the rest: from one entry come a part's content type, its relationship and
 * its file, which keeps the three in agreement. The embedded copy of the scenario goes in last,
 * with the checksum of the main document.
 */
#include "interchange/export/ExportWord.h"

#include "interchange/ExportPayload.h"
#include "interchange/export/WordBody.h"
#include "interchange/package/ZipWriter.h"

using namespace ExportWord;
using namespace OfficePackage;

namespace {

constexpr auto propertiesPart = "docProps/core.xml";
// Used twice: the page setup refers to the footer by this id, and the document's relationships
// resolve it to a file. Word finds the footer only if both match.
constexpr auto footerId = "rIdFooter";
constexpr auto declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

using Root = std::function<void(Xml::Writer &)>;

/// A part that the main document refers to.
struct Companion
{
    QString id;
    // The word that ends both the content type and the relationship type, such as "styles" or
    // "footer".
    QString kind;
    // Counted from the root of the package, as in "word/footer1.xml".
    QString path;
    // Writes the part's root element. It is called when the archive entries are made, not when the
    // list is.
    Root root;
};

QByteArray wordPart(const Root &root)
{
    return part(declaration, root);
}

void pageSetup(Xml::Writer &xml)
{
    // Puts the footer halfway between the edge of the page and the text.
    constexpr int headerMargin = pageMargin / 2;
    xml.element("w:sectPr", [&] {
        xml.empty("w:footerReference", {{"w:type", "default"}, {"r:id", footerId}});
        xml.empty("w:pgSz", {{"w:w", pageWidth}, {"w:h", pageHeight}});
        xml.empty("w:pgMar", {{"w:top", pageMargin},
                              {"w:right", pageMargin},
                              {"w:bottom", pageMargin},
                              {"w:left", pageMargin},
                              {"w:header", headerMargin},
                              {"w:footer", headerMargin},
                              {"w:gutter", 0}});
    });
}

void mainDocument(Xml::Writer &xml, const ExportContent &content, const QDateTime &date, Prose &prose)
{
    xml.element("w:document", {{"xmlns:w", mainNamespace}, {"xmlns:r", relationshipsNamespace}}, [&] {
        xml.element("w:body", [&] {
            build(xml, content, date, prose);
            // The section properties must be the last child of the body, so nothing may be written
            // after them.
            pageSetup(xml);
        });
    });
}

void settings(Xml::Writer &xml)
{
    // The schema fixes the order of these children, so a new setting has to go in at its own
    // place.
    xml.element("w:settings", {{"xmlns:w", mainNamespace}}, [&] {
        valued(xml, "w:defaultTabStop", 708);
        valued(xml, "w:hyphenationZone", 425);
        valued(xml, "w:characterSpacingControl", "doNotCompress");
        xml.element("w:compat", [&] {
            // Without this setting Word opens the file in compatibility mode.
            xml.empty("w:compatSetting", {{"w:name", "compatibilityMode"},
                                          {"w:uri", "http://schemas.microsoft.com/office/word"},
                                          {"w:val", 15}});
        });
    });
}

void footer(Xml::Writer &xml, const QString &title)
{
    const auto field = [&](const char *instruction) {
        // The "1" is a stored result that stands until the field is updated. Readers that do not
        // compute fields show it as it is.
        xml.element("w:fldSimple", {{"w:instr", instruction}}, [&] { xml.markup("<w:r><w:t>1</w:t></w:r>"); });
    };
    xml.element("w:ftr", {{"xmlns:w", mainNamespace}}, [&] {
        paragraph(
            xml, WordStyles::meta,
            [&] {
                // A right tab at the full text width puts the title on the left and the page count
                // against the right margin, on one line. The schema wants the tabs before the
                // spacing.
                xml.element("w:tabs", [&] { xml.empty("w:tab", {{"w:val", "right"}, {"w:pos", textWidth}}); });
                spacing(xml, 0, 0);
            },
            [&] {
                run(xml, title);
                xml.markup("<w:r><w:tab/></w:r>");
                field(" PAGE ");
                run(xml, " / ");
                field(" NUMPAGES ");
            });
    });
}

void properties(Xml::Writer &xml, const QString &title, const QDateTime &date)
{
    xml.element("cp:coreProperties",
                {{"xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
                 {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
                 {"xmlns:dcterms", "http://purl.org/dc/terms/"},
                 {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"}},
                [&] {
                    xml.element("dc:title", [&] { xml.text(title); });
                    xml.element("dc:creator", [&] { xml.markup("Trevalune"); });
                    xml.element("dc:language", [&] { xml.markup("fr-FR"); });
                    // The conversion to UTC makes the text end in "Z", so the moment is clear
                    // whatever the time zone of the computer.
                    xml.element("dcterms:created", {{"xsi:type", "dcterms:W3CDTF"}},
                                [&] { xml.text(date.toUTC().toString(Qt::ISODate)); });
                });
}

void typesOf(Xml::Writer &xml, const QList<Companion> &companions)
{
    const QString wordType = "application/vnd.openxmlformats-officedocument.wordprocessingml.%1+xml";
    // The main document is not a companion, as it does not refer to itself, so its type is added
    // by hand.
    QList<ContentType> types{{wordDocument, wordType.arg("document.main")}};
    for (const Companion &companion : companions)
        types.append({companion.path, wordType.arg(companion.kind)});
    types.append(ContentType{propertiesPart, "application/vnd.openxmlformats-package.core-properties+xml"});
    contentTypes(xml, {{"json", "application/json"}}, types);
}

void rootRelationships(Xml::Writer &xml)
{
    // The core properties belong to the package namespace and not to the office one, which is why
    // their type is not made with relationshipType().
    relationships(xml,
                  {{"rId1", relationshipType("officeDocument"), wordDocument},
                   {"rId2", QString(packageRelationshipsNamespace) + "/metadata/core-properties", propertiesPart}});
}

void documentRelationships(Xml::Writer &xml, const QList<Companion> &companions, const QList<Relationship> &links)
{
    QList<Relationship> parts;
    // Targets are relative to the folder of the main document, so "word/footer1.xml" becomes
    // "footer1.xml". With the full path Word would look for "word/word/footer1.xml".
    for (const Companion &companion : companions)
        parts.append({companion.id, relationshipType(companion.kind), companion.path.section('/', -1)});
    relationships(xml, parts + links);
}

}

QByteArray ExportWord::document(const Scenario &scenario, Audience audience, const QDateTime &date)
{
    const ExportContent content(scenario, audience);
    // The writer appends to these bytes, so the declaration is part of what the checksum covers.
    QByteArray visible(declaration);
    Xml::Writer visibleXml(visible);
    Prose prose(visibleXml);
    // Has to run before the entries are made: prose.links() and prose.numbering() are complete
    // only once the whole body is written.
    mainDocument(visibleXml, content, date, prose);
    // Two of these lambdas hold references to prose and content. They are called further down in
    // this function, while both still exist.
    const QList<Companion> companions{
        {"rIdStyles", "styles", wordStyles, styles},
        {"rIdNumbering", "numbering", "word/numbering.xml", [&](Xml::Writer &xml) { prose.numbering(xml); }},
        {"rIdSettings", "settings", "word/settings.xml", settings},
        {footerId, "footer", "word/footer1.xml", [&](Xml::Writer &xml) { footer(xml, content.title); }},
    };

    QList<ZipWriter::Entry> entries{
        {contentTypesPart, wordPart([&](Xml::Writer &xml) { typesOf(xml, companions); })},
        {rootRelationshipsPart, wordPart(rootRelationships)},
        {wordDocument, visible},
        {"word/_rels/document.xml.rels",
         wordPart([&](Xml::Writer &xml) { documentRelationships(xml, companions, prose.links()); })},
    };
    for (const Companion &companion : companions)
        entries.append({companion.path, wordPart(companion.root)});
    entries.append({propertiesPart, wordPart([&](Xml::Writer &xml) { properties(xml, content.title, date); })});
    // The checksum is that of the main document alone. Styles, footer and properties do not count
    // in it.
    entries.append({ExportPayload::wordPart, ExportPayload::encode(scenario, ZipWriter::crc32(visible))});
    return ZipWriter::archive(entries);
}
