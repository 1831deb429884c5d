#include "Measure.h"
#include "core/JSON.h"
#include "core/UserError.h"
#include "interchange/ScenarioExporter.h"
#include "interchange/ScenarioImporter.h"
#include "interchange/import/ScenarioOfficeReader.h"
#include "interchange/import/ScenarioTextReader.h"
#include "interchange/package/ImportZip.h"
#include "interchange/package/OfficePackage.h"
#include "interchange/package/ZipWriter.h"
#include "richtext/RichText.h"
#include "support/DeflatedZip.h"
#include "support/SampleScenarios.h"

namespace {

QByteArray exported(const Scenario &scenario, ScenarioFormat format)
{
    return ScenarioExporter::data(scenario, format, Audience::Teacher, scenario.momentIDs());
}

/// `prepare` is given a scenario and returns the work to time.
void scaling(const QString &name, const auto &prepare)
{
    const auto time = [&](int size) {
        return Measure::milliseconds(QString("%1, %2 activities").arg(name).arg(size),
                                     prepare(SampleScenarios::generated(size)));
    };
    const double small = time(200);
    Measure::report(name + ", 2000 / 200 activities", time(2000) / small, 15);
}

auto importing(const QByteArray &bytes, const QString &extension)
{
    return [=] { (void)ScenarioImporter::decode(bytes, "file." + extension); };
}

/// The scenario's moments in one of the two foreign layouts of JSON, which both ignore the keys that they do not know.
QByteArray foreignJSON(const Scenario &scenario, JSONObject root, const QString &momentsKey)
{
    QList<Moment> moments = scenario.moments();
    for (Moment &moment : moments)
        moment.fields.set("slas", moment.fields["activities"]);
    root.set(momentsKey, arrayOf(moments));
    return JSON::pretty(root);
}

void formats()
{
    for (const ScenarioFormats::Description &kind : ScenarioFormats::all) {
        scaling(QString("write ") + kind.label,
                [&](const Scenario &scenario) { return [=] { (void)exported(scenario, kind.format); }; });
        scaling(QString("read ") + kind.label,
                [&](const Scenario &scenario) { return importing(exported(scenario, kind.format), kind.extension); });
    }
    scaling("read edited HTML", [](const Scenario &scenario) {
        return importing(exported(scenario, ScenarioFormat::Html).replace("<main>", "<main> "), "html");
    });
    scaling("read edited Word", [](const Scenario &scenario) {
        return [bytes = exported(scenario, ScenarioFormat::Word)] {
            (void)ScenarioTextReader::markdown(ScenarioOfficeReader::word(bytes));
        };
    });
    scaling("read LDJ",
            [](const Scenario &scenario) { return importing(foreignJSON(scenario, {}, "activities"), "ldj"); });
    scaling("read instructions", [](const Scenario &scenario) {
        return importing(foreignJSON(scenario, {{"exportType", "student_instructions"}}, "sessions"), "json");
    });
}

/// The Word export runs before the save panel opens, so it should cost little more than the HTML page of the same
/// lesson.
void wordBesideHtml()
{
    const Scenario scenario = SampleScenarios::generated(5000);
    const auto time = [&](ScenarioFormat format, const char *label) {
        return Measure::milliseconds(QString("write %1, 5000 activities").arg(label),
                                     [&] { (void)exported(scenario, format); });
    };
    const double page = time(ScenarioFormat::Html, "HTML");
    Measure::report("write Word ÷ write HTML, 5000 activities", time(ScenarioFormat::Word, "Word") / page, 4);
}

/// As large as a file may be, and made of one tiny piece over and over.
QByteArray flood(const QByteArray &start, const QByteArray &piece, const QByteArray &end = {})
{
    constexpr qsizetype roomForPackaging = 1000;
    return start + piece.repeated((Scenario::maximumBytes - roomForPackaging) / piece.size()) + end;
}

/// As large as a part of an office file may be, and made of one tiny piece over and over.
QByteArray largestPart(const QByteArray &start, const QByteArray &piece, const QByteArray &end = {})
{
    const qsizetype room = ImportZip::maximumEntryBytes - start.size() - end.size();
    return start + piece.repeated(room / piece.size()) + end;
}

/// A workbook of one sheet, with the largest parts that fit in the 80 MB of a package.
QByteArray workbook(const QByteArray &sheetData, const QByteArray &sharedStrings = "<sst/>")
{
    return DeflatedZip::archive(
        {{OfficePackage::workbook, R"(<workbook><sheets><sheet r:id="r1"/></sheets></workbook>)"},
         {OfficePackage::workbookRelationships,
          R"(<Relationships><Relationship Id="r1" Type="x/worksheet" Target="sheet1.xml"/></Relationships>)"},
         {"xl/sharedStrings.xml", sharedStrings},
         {"xl/sheet1.xml", largestPart("<worksheet><sheetData>", sheetData, "</sheetData></worksheet>")}});
}

void bomb(const QString &name, const QString &extension, const auto &make)
{
    const auto refuse = [&] {
        try {
            importing(make(), extension)();
        } catch (const UserError &) {
        }
    };
    Measure::report("20 MB of " + name + ", memory", Measure::peakMegabytes(refuse), 500, "MB");
}

void bombs()
{
    bomb("JSON arrays", "json", [] { return flood("[", "[0],", "0]"); });
    bomb("Markdown activities", "md", [] { return flood("# T\n## M\n", "### 1.1\n"); });
    bomb("CSV cells", "csv", [] { return flood("", ","); });
    bomb("HTML paragraphs", "html", [] { return flood("", "<p>"); });
    bomb("Word table rows", "docx", [] {
        return ZipWriter::archive({{"word/document.xml", flood("<body><tbl>", "<tr/>", "</tbl></body>")}},
                                  ZipWriter::Method::stored);
    });
    bomb("Excel cells, deflated", "xlsx",
         [] { return workbook("<row>" + QByteArray("<c/>").repeated(100) + "</row>"); });
    bomb("Excel uses of one shared text, deflated", "xlsx", [] {
        return workbook(R"(<row><c t="s"><v>0</v></c></row>)", largestPart("<sst><si><t>", "a", "</t></si></sst>"));
    });
    bomb("Word paragraphs and styles, deflated", "docx", [] {
        const QByteArray padding = largestPart("", "0");
        return DeflatedZip::archive(
            {{OfficePackage::wordDocument,
              largestPart("<document><body>", "<p><r><t>a</t></r></p>", "</body></document>")},
             {OfficePackage::wordStyles,
              largestPart("<styles>", "<style styleId=\"a\"><name val=\"Title\"/></style>", "</styles>")},
             {"a", padding},
             {"b", padding}});
    });
}

}

/// A workbook of so many shared strings, which its only sheet does not use: its reading is refused.
QByteArray sharedStrings(int count)
{
    QByteArray items;
    for (int index = 0; index < count; ++index)
        items += "<si><t>" + QByteArray::number(index % 10) + "</t></si>";
    return DeflatedZip::archive(
        {{OfficePackage::workbook, R"(<workbook><sheets><sheet r:id="r1"/></sheets></workbook>)"},
         {OfficePackage::workbookRelationships,
          R"(<Relationships><Relationship Id="r1" Type="x/worksheet" Target="sheet1.xml"/></Relationships>)"},
         {"xl/sharedStrings.xml", "<sst>" + items + "</sst>"},
         {"xl/sheet1.xml", "<worksheet><sheetData/></worksheet>"}});
}

void manySharedStrings()
{
    const auto time = [](int count) {
        const QByteArray workbook = sharedStrings(count);
        return Measure::milliseconds(QString("read %1 shared strings").arg(count), [&] {
            try {
                (void)ScenarioOfficeReader::spreadsheet(workbook);
            } catch (const UserError &) {
            }
        });
    };
    const double small = time(110'000);
    Measure::report("shared strings, 10 times as many", time(1'100'000) / small, 15);
}

/// The styled runs of one line in which each code mark is followed by a bracket whose link never closes.
void unclosedMarks()
{
    const auto time = [](int count) {
        const QString line = QString("`a`[").repeated(count);
        return Measure::milliseconds(QString("styled runs of a line of %1 unclosed links").arg(count),
                                     [&] { (void)RichText::spans(line); });
    };
    const double small = time(20'000);
    Measure::report("styled runs, 10 times as long a line", time(200'000) / small, 15);
}

int main()
{
    // First, while this process is small: each measure of memory starts from a copy of it.
    bombs();
    formats();
    wordBesideHtml();
    unclosedMarks();
    manySharedStrings();
}
