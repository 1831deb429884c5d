#include "interchange/ScenarioExporter.h"
#include "interchange/package/OfficePackage.h"
#include "interchange/package/Xml.h"
#include "interchange/package/ZipWriter.h"

namespace {

constexpr auto spreadsheetNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr auto spreadsheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.%1+xml";

QByteArray part(const QString &root)
{
    return R"(<?xml version="1.0"?>)" + root.toUtf8();
}

QString sheetRow(const QStringList &cells, const QString &number)
{
    QString xml;
    for (qsizetype index = 0; index < cells.size(); ++index) {
        xml += QStringLiteral(R"(<c r="%1%2" t="inlineStr"><is><t xml:space="preserve">%3</t></is></c>)")
                   .arg(ScenarioExporter::column(index + 1), number, Xml::escaped(cells[index]));
    }
    return Xml::element("row", {{"r", number}}, xml);
}

QByteArray worksheet(const TableRows &rows)
{
    QByteArray xml = part(Xml::opening("worksheet", {{"xmlns", spreadsheetNamespace}}) + Xml::opening("sheetData"));
    for (qsizetype index = 0; index < rows.size(); ++index)
        xml += sheetRow(rows[index], QString::number(index + 1)).toUtf8();
    xml += (Xml::closing("sheetData") + Xml::closing("worksheet")).toUtf8();
    return xml;
}

QString workbookWith(const QString &sheetId)
{
    const QString sheet = Xml::empty("sheet", {{"name", "Scénario"}, {"sheetId", 1}, {"r:id", sheetId}});
    return Xml::element("workbook",
                        {{"xmlns", spreadsheetNamespace}, {"xmlns:r", OfficePackage::relationshipsNamespace}},
                        Xml::element("sheets", sheet));
}

}

QByteArray ScenarioExporter::csv(const Scenario &scenario, Audience audience)
{
    QStringList records;
    for (QStringList cells : rows(scenario, audience))
        records.append('"' + cells.replaceInStrings("\"", "\"\"").join("\",\"") + '"');
    // Without the mark, Excel takes the file for Latin-1.
    return "\uFEFF" + records.join("\r\n").toUtf8();
}

QByteArray ScenarioExporter::excel(const Scenario &scenario, Audience audience)
{
    using namespace OfficePackage;
    const QString sheet = "worksheets/sheet1.xml";
    const QString id = "rId1";
    return ZipWriter::archive({
        {contentTypesPart, part(contentTypes({}, {{workbook, QString(spreadsheetType).arg("sheet.main")},
                                                  {"xl/" + sheet, QString(spreadsheetType).arg("worksheet")}}))},
        {rootRelationshipsPart, part(relationships({{id, relationshipType("officeDocument"), workbook}}))},
        {workbook, part(workbookWith(id))},
        {workbookRelationships, part(relationships({{id, relationshipType("worksheet"), sheet}}))},
        {"xl/" + sheet, worksheet(rows(scenario, audience))},
    });
}

QString ScenarioExporter::column(qsizetype number)
{
    constexpr int alphabet = 26;
    QString letters;
    for (; number > 0; number = (number - 1) / alphabet)
        letters.prepend(QChar(char16_t(u'A' + (number - 1) % alphabet)));
    return letters;
}
