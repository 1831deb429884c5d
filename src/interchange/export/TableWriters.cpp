/*
 * Writes the table from rows() in two file formats. The CSV is plain joined text. The Excel file
 * is a small package: root relationships lead to the workbook, whose own relationships lead to the
 * single sheet, so the ids and paths in these parts must agree. Both formats get the same rows,
 * header included.
 */
#include "interchange/ScenarioExporter.h"
#include "interchange/package/OfficePackage.h"
#include "interchange/package/Xml.h"
#include "interchange/package/ZipWriter.h"

namespace {

constexpr auto spreadsheetNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr auto spreadsheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.%1+xml";

// It names no encoding, and XML then means UTF-8.
constexpr auto declaration = R"(<?xml version="1.0"?>)";

void sheetRow(Xml::Writer &xml, const QStringList &cells, qsizetype number)
{
    const QString row = QString::number(number);
    xml.element("row", {{"r", row}}, [&] {
        for (qsizetype index = 0; index < cells.size(); ++index) {
            // The text sits in the cell itself, so the package needs no table of shared strings.
            // The second cell of row 3 gets the reference "B3". Numbers are written as text as
            // well.
            xml.element("c", {{"r", ScenarioExporter::column(index + 1) + row}, {"t", "inlineStr"}}, [&] {
                xml.element("is", [&] {
                    // Without this attribute, spaces at the start or end of a text could be lost.
                    xml.element("t", {{"xml:space", "preserve"}}, [&] { xml.text(cells[index]); });
                });
            });
        }
    });
}

void worksheet(Xml::Writer &xml, const TableRows &rows)
{
    xml.element("worksheet", {{"xmlns", spreadsheetNamespace}}, [&] {
        xml.element("sheetData", [&] {
            for (qsizetype index = 0; index < rows.size(); ++index)
                sheetRow(xml, rows[index], index + 1);
        });
    });
}

void workbookWith(Xml::Writer &xml, const QString &sheetId)
{
    xml.element("workbook", {{"xmlns", spreadsheetNamespace}, {"xmlns:r", OfficePackage::relationshipsNamespace}}, [&] {
        // The r:id must be the one that the workbook's relationships give to the sheet.
        xml.element("sheets", [&] { xml.empty("sheet", {{"name", "Scénario"}, {"sheetId", 1}, {"r:id", sheetId}}); });
    });
}

}

QByteArray ScenarioExporter::csv(const Scenario &scenario, Audience audience)
{
    QStringList records;
    // Each record works on its own copy, since the replacement changes the list in place. Quotes
    // are doubled before the join, or the separators would be doubled too. The cells a"b and c
    // become "a""b","c".
    for (QStringList cells : rows(scenario, audience))
        records.append('"' + cells.replaceInStrings("\"", "\"\"").join("\",\"") + '"');
    // Without the mark, Excel takes the file for Latin-1.
    return "\uFEFF" + records.join("\r\n").toUtf8();
}

QByteArray ScenarioExporter::excel(const Scenario &scenario, Audience audience)
{
    using namespace OfficePackage;
    // Relative to the "xl" folder, as the workbook's relationship needs it. The archive path and
    // the content type add the folder in front.
    const QString sheet = "worksheets/sheet1.xml";
    // One id serves for both relationship parts, as ids need to be unique only within a part.
    const QString id = "rId1";
    const QList<ContentType> types{{workbook, QString(spreadsheetType).arg("sheet.main")},
                                   {"xl/" + sheet, QString(spreadsheetType).arg("worksheet")}};
    return ZipWriter::archive({
        {contentTypesPart, part(declaration, [&](Xml::Writer &xml) { contentTypes(xml, {}, types); })},
        {rootRelationshipsPart, part(declaration,
                                     [&](Xml::Writer &xml) {
                                         relationships(xml, {{id, relationshipType("officeDocument"), workbook}});
                                     })},
        {workbook, part(declaration, [&](Xml::Writer &xml) { workbookWith(xml, id); })},
        {workbookRelationships, part(declaration,
                                     [&](Xml::Writer &xml) {
                                         relationships(xml, {{id, relationshipType("worksheet"), sheet}});
                                     })},
        {"xl/" + sheet, part(declaration, [&](Xml::Writer &xml) { worksheet(xml, rows(scenario, audience)); })},
    });
}

QString ScenarioExporter::column(qsizetype number)
{
    constexpr int alphabet = 26;
    QString letters;
    // There is no letter for zero, hence the number less one at each turn. For 28, 27 % 26 gives B
    // and 27 / 26 leaves 1, which gives A: "AB". 26 gives "Z", 27 "AA", and zero an empty text.
    for (; number > 0; number = (number - 1) / alphabet)
        letters.prepend(QChar(char16_t(u'A' + (number - 1) % alphabet)));
    return letters;
}
