/*
 * Covers tables from both ends: splitting CSV text or workbook XML into rows, and turning rows
 * into moments and activities. Workbooks are assembled by hand from fragments of XML, so that a
 * test can place one odd cell, link or sheet in an otherwise readable file. The messages are
 * checked through the importer, which runs the package, the reader and the table in sequence.
 */
#include "Samples.h"
#include "interchange/import/ScenarioOfficeReader.h"
#include "interchange/import/ScenarioTableReader.h"
#include "interchange/package/OfficePackage.h"
#include "support/DeflatedZip.h"

namespace {

// One label in French without its accent and one internal name: either form identifies a column.
const QByteArray header = "<row><c><v>N° DE SEANCE</v></c><c><v>session_title</v></c></row>";

QByteArray workbook(const QByteArrayList &sheets,
                    const QByteArray &strings = "<si><r><t>a</t></r><r><t> b</t></r></si>")
{
    // Two tabs that have to be skipped come before the real ones: a chart, and a sheet whose id
    // has no relationship. The part of the chart is the broken XML "<", so opening it would fail
    // the test.
    QByteArray tabs = R"(<sheet r:id="chart"/><sheet r:id="unknown"/>)";
    // Of two relationships with one id, the first counts.
    QByteArray links = R"(<Relationship Id="chart" Type="x/chartsheet" Target="chart.xml"/>)"
                       R"(<Relationship Id="chart" Type="x/worksheet" Target="chart.xml"/>)";
    QList<ZipWriter::Entry> parts{{"xl/chart.xml", "<"}, {"xl/sharedStrings.xml", "<sst>" + strings + "</sst>"}};
    for (qsizetype index = 0; index < sheets.size(); ++index) {
        // Sheets are numbered from 0. The first is linked by a path relative to xl/ that goes
        // through "a/..", the others by an absolute one.
        const QByteArray id = QByteArray::number(index);
        tabs += R"(<sheet r:id=")" + id + R"("/>)";
        // The name of the part in one form of "é", and its link in the other.
        links += R"(<Relationship Id=")" + id + R"(" Type="x/worksheet" Target=")" + (index ? "/xl/" : "a/../") + id
                 + "e\xCC\x81" + R"("/>)";
        parts.append({"xl/" + id + "é", "<w><sheetData>" + sheets[index] + "</sheetData></w>"});
    }
    // These two parts come last because the loop has to finish the lists of tabs and links first.
    parts.append({QString("xl/workbook.xml"), "<w>" + tabs + "</w>"});
    parts.append({QString("xl/_rels/workbook.xml.rels"), "<r>" + links + "</r>"});
    return ZipWriter::archive(parts);
}

}

TEST(CsvReader, FindsTheDelimiterAndUnquotesCells)
{
    // The first line decides: two semicolons beat one comma, though the second line has four
    // commas. A tie goes to the comma, and delimiters within quotes do not count. A final line end
    // adds no row, but a blank line gives a row with one empty cell, and spaces after a closing
    // quote are dropped.
    const std::pair<QString, TableRows> cases[] = {
        {"", {}},
        {"a;b;c,d\n1,2,3,4,5\n", {{"a", "b", "c,d"}, {"1,2,3,4,5"}}},
        {"a,b;c", {{"a", "b;c"}}},
        {"a\tb", {{"a", "b"}}},
        {"\"a;;\",b", {{"a;;", "b"}}},
        {"\"a\"\"\nb\"  ,\n\n\"\"", {{"a\"\nb", ""}, {""}, {""}}},
    };
    for (const auto &[text, rows] : cases)
        EXPECT_EQ(ScenarioTableReader::csv(text), rows);
}

TEST(ScenarioTableReader, GathersAndOrdersRowsByTheirNumbers)
{
    // The rows of moment 10 are gathered although others lie between them, and numbers sort as
    // numbers, 2 before 10. The first value wins, for the title "Dix" as for the 6,5 hours. A row
    // of dashes and blanks is skipped, a title "-" counts as missing, and the activity without a
    // number lands between 1 and 10.3.
    const Scenario scenario = ScenarioImporter::decode(
        "N° DE SEANCE;session_title;N° d’activité;Consignes pour les élèves;Teacher presence;autre;design_day_hours\n"
        "10;Dix;10.3;c;Autonome;x;6,5\n"
        " - ;;\n"
        "2;-\n"
        "10;Ignoré;;b;;;3\n"
        "10;;1;a\n",
        "a.csv");
    QStringList outline;
    for (const Moment &moment : scenario.moments()) {
        outline.append(moment["title"]);
        for (const Activity &activity : moment.activities())
            outline.append(activity["instructions"] + ' ' + activity["teachingMode"]);
    }
    EXPECT_EQ(outline, (QStringList{"Séance 2", "Dix", "a undefined", "b undefined", "c independent"}));
    EXPECT_EQ(scenario.meta()["dayHours"], 6.5);
    EXPECT_EQ(scenario.name(), "Sans titre");
}

TEST(ScenarioTableReader, SaysWhatIsWrongWithACsvFile)
{
    const QByteArray columns = "session_index,session_title\n";
    // In the fourth case the doubled quote stands for a quote, so the cell never closes. A million
    // commas make 1,000,001 cells. "pacing" and "RYTHME" name the same column. A row of nothing
    // but dashes is skipped, but one with a title needs its number.
    const std::pair<QByteArray, QString> cases[] = {
        {"a\nb\"", "Guillemets invalides dans le CSV, ligne 2."},
        {"\"a\" \"", "Guillemets invalides dans le CSV, ligne 1."},
        {"\"a\"b", "Caractère inattendu après les guillemets du CSV."},
        {"\"a\"\"", "Le CSV contient un champ entre guillemets non terminé."},
        {QByteArray(1'000'000, ','), "Le tableau contient trop de cellules."},
        {"", "Le tableau est vide."},
        {"pacing,RYTHME", "La colonne « RYTHME » apparaît plusieurs fois."},
        {"session_title", "Le tableau doit contenir les colonnes « N° de séance » et « Titre de la séance »."},
        {columns + "-,\n", "Le tableau ne contient aucune séance."},
        {columns + "\n1,a,", "La ligne 2 contient plus de cellules que l’en-tête."},
        {columns + "1,a\n-,b", "Le numéro de séance manque à la ligne 3."},
    };
    for (const auto &[bytes, message] : cases)
        EXPECT_EQ(refusal(bytes, "a.csv"), message);
}

TEST(SpreadsheetReader, ReadsTheFirstSheetThatHoldsAScenario)
{
    // The reference b9 leaves column A empty, the cell without a reference takes the next column,
    // C, and E9 leaves D empty. A formula counts by its stored value, kept as the text "5E-1".
    const QByteArray cells = R"(<row r="9"><c r="b9" t="s"><v>0</v></c><c><f>1/2</f><v>5E-1</v></c>
        <c r="E9" t="inlineStr"><is><t> - </t></is></c></row>)";
    const QByteArray blank = "<row/><row><c><v>-</v></c></row>";
    // The first sheet lacks a required column and is passed over; the third is broken XML, which
    // shows that reading stops at the second. Blank rows above the header are left out.
    EXPECT_EQ(ScenarioOfficeReader::spreadsheet(
                  workbook({"<row><c><v>session_title</v></c></row>", blank + header + cells, "<"})),
              (TableRows{{"N° DE SEANCE", "session_title"}, {"", "a b", "5E-1", "", " - "}}));
}

TEST(SpreadsheetReader, SaysWhatIsWrongWithAWorkbook)
{
    const auto row = [](const QByteArray &cells) { return "<row>" + cells + "</row>"; };
    // FAN is column 4096 (6 × 676 + 1 × 26 + 14), the last one accepted; FAO is one too many.
    // Since skipped columns count as cells, 123 such rows make 503,808, and the two sheets
    // together 1,007,616.
    const QByteArray widest = row(R"(<c r="FAN1"/>)");
    const std::pair<QByteArray, QString> cases[] = {
        {widest, "Aucune feuille ne contient les colonnes d’un scénario Trevalune."},
        {row(R"(<c r="FAO1"/>)"), "Colonnes Excel invalides ou trop nombreuses."},
        {row(R"(<c r="B1"/><c r="A1"/>)"), "Colonnes Excel invalides ou trop nombreuses."},
        {row(R"(<c r="ABCD1"/>)"), "Référence de cellule Excel invalide."},
        {row(R"(<c t="s"><v>1</v></c>)"), "Texte partagé Excel introuvable."},
        {row(R"(<c t="s"><v> 0</v></c>)"), "Texte partagé Excel introuvable."},
        {row(R"(<c r="D7" t="e"/>)"), "Le classeur contient une cellule en erreur (D7)."},
        {row("").repeated(50'001), "Le classeur contient trop de lignes."},
        {widest.repeated(123), "Le classeur contient trop de cellules, y compris les cellules vides intermédiaires."},
    };
    // Each sheet comes twice: the limits hold for the whole workbook.
    for (const auto &[sheet, message] : cases)
        EXPECT_EQ(refusal(workbook({sheet, sheet}), "a.xlsx"), message);
    // A sound archive, but without the part that describes a workbook.
    EXPECT_EQ(refusal(ZipWriter::archive({{"a", ""}}), "a.xlsx"),
              "Ce fichier n’est pas un classeur Excel .xlsx reconnu.");
}

TEST(SpreadsheetReader, CountsASharedStringEachTimeItIsUsed)
{
    // 81 uses of a string of one million bytes come to 81 million, although the file stores it
    // once.
    const QByteArray rows = QByteArray(R"(<row><c t="s"><v>0</v></c></row>)").repeated(81);
    EXPECT_EQ(refusal(workbook({header + rows}, "<si><t>" + QByteArray(1'000'000, 'a') + "</t></si>"), "a.xlsx"),
              "Le contenu décompressé du fichier Office dépasse 80 Mo.");
}

// 190 KB that unfold into 1.1 million shared strings, of which the only sheet shows the last, and no scenario.
TEST(SpreadsheetReader, ReadsAMillionSharedStringsOfAWorkbookWithoutAScenario)
{
    QByteArray items;
    for (int index = 0; index < 1'100'000; ++index)
        items += "<si><t>" + QByteArray::number(index % 10) + "</t></si>";
    const QByteArray bytes = DeflatedZip::archive(
        {{OfficePackage::workbook, R"(<workbook><sheets><sheet r:id="r1"/></sheets></workbook>)"},
         {OfficePackage::workbookRelationships,
          R"(<Relationships><Relationship Id="r1" Type="x/worksheet" Target="sheet1.xml"/></Relationships>)"},
         {"xl/sharedStrings.xml", "<sst>" + items + "</sst>"},
         {"xl/sheet1.xml", R"(<worksheet><sheetData><row><c t="s"><v>1099999</v></c></row></sheetData></worksheet>)"}});
    // The cell points to the last string, so this message also shows that the list was read to its
    // end: an index out of range would give "Texte partagé Excel introuvable."
    EXPECT_EQ(refusal(bytes, "a.xlsx"), "Aucune feuille ne contient les colonnes d’un scénario Trevalune.");
}
