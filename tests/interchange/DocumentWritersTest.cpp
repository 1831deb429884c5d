/*
 * Checks what the exporters produce, from the prepared content up to finished pages and packages.
 * ExportContent is tested on its own for durations, facts and shares; the HTML and Word tests then
 * search the output for fixed pieces or parse it back. For Word, package() unzips the document and
 * values() lists one attribute across a part, so that references in one part can be compared with
 * definitions in another.
 */
#include "Samples.h"
#include "interchange/export/ExportHTML.h"
#include "interchange/export/ExportWord.h"
#include "interchange/package/SafeMarkup.h"

namespace {

// This is local time, so a page shows 3 March in whatever zone the tests run, while a UTC stamp
// has to be converted before it is compared.
const QDateTime noon(QDate(2025, 3, 3), QTime(12, 0));

QStringList described(const QList<ExportContent::Fact> &facts)
{
    QStringList lines;
    for (const auto &[label, value] : facts)
        lines.append(label + '=' + value);
    return lines;
}

ImportZip::Files package(const Scenario &scenario)
{
    return ImportZip::files(ExportWord::document(scenario, Audience::Teacher, noon));
}

/// One attribute of all the elements of that name in a part.
QStringList values(const QByteArray &part, QStringView element, QStringView attribute)
{
    // The values come in document order with duplicates kept, so two lists can be compared
    // position by position.
    QStringList found;
    for (const XmlNode &node : SafeMarkup::xml(part).descendants(element))
        found.append(node.attribute(attribute));
    return found;
}

}

TEST(ExportContent, WritesDurationsAsAClockWould)
{
    // Rounding has to come before the split into hours: 59.999 gives "1 h", not "60 min", and
    // 69.999 gives "1 h 10". Below an hour two decimals show, as in 0,33; above it 60.01 loses its
    // hundredth. The sum of 16.4, 47.8 and 55.8 may miss 120 by a binary fraction and must still
    // read "2 h".
    const std::pair<double, QString> cases[] = {
        {0, "0 min"},   {1.0 / 3, "0,33 min"}, {59.999, "1 h"},    {65, "1 h 05"},
        {90, "1 h 30"}, {127.5, "2 h 07,5"},   {69.999, "1 h 10"}, {16.4 + 47.8 + 55.8, "2 h"},
        {60.01, "1 h"}, {125.5, "2 h 05,5"},
    };
    for (const auto &[minutes, text] : cases)
        EXPECT_EQ(ExportContent::clock(minutes), text);
}

TEST(ExportContent, PrintsOnlyWhatIsSet)
{
    Scenario scenario = withActivities(json(R"([{"type": "read", "syncMode": "async", "tools": ["crcn-1-2", "Loupe"]},
        {"duration": 20}, {"type": "other"}, {"type": "read", "duration": "15"}])"));
    // The blank description, the lone dash and the empty slider leave no trace, whereas the
    // unknown level "x" is printed as it stands. The seven hours per day appear although they are
    // not set here.
    scenario.setMeta(
        json(R"({"modeDelivery": "présentiel", "schoolSystem": "france", "schoolLevel": "x", "designers": " - ",
        "description": " ", "learningDays": 2, "learningMinutes": 30,
        "sliders": [{"verb": "Voir", "text": "ceci"}, {"text": "Seul"}, {}]})")
            .toObject());
    const ExportContent content(scenario, Audience::Teacher);
    EXPECT_EQ(content.title, "Scénario sans titre");
    EXPECT_EQ(described(content.facts), (QStringList{"Système scolaire=France", "Niveau=x", "Durée prévue=2 j 30 min",
                                                     "Durée conçue=40 min", "Heures par jour=7 h"}));
    EXPECT_TRUE(content.sections.isEmpty());
    EXPECT_EQ(content.outcomes, (QStringList{"**Voir** : ceci", "Seul"}));
    EXPECT_EQ(described(content.steps()[0].facts),
              (QStringList{"Durée=10 min", "Rythme=Asynchrone", "AIAS=À définir"}));
    EXPECT_EQ(content.steps()[0].competencies, (QStringList{"1.2 · Gérer des données", "Loupe"}));
    EXPECT_EQ(ExportContent::partSummary(content.parts[0]), "Durée\u00A0: 40 min · 4 activités");
    // The lines below index the list, so a wrong size has to end the test first.
    ASSERT_EQ(content.shares.size(), 2);
    EXPECT_EQ(content.shares[0].minutes, 20);
    EXPECT_EQ(content.shares[1].type, "read");
}

TEST(ExportHTML, LaysOutAHandout)
{
    // The instructions hold markup that must be escaped and a "%2" that must survive: a later
    // QString::arg() on the finished text could take it for a placeholder.
    const ExportContent content(withActivities(json(R"([{"type": "read", "instructions": "# <b>\n> %2"}])")),
                                Audience::Students);
    const QString colors = "--c:#4FD1C5;--tint:#E3F8F6;--deep:#245E59";
    const QString page = QString(ExportHTML::body(content, noon).join()).replace(colors, "COLORS");
    for (
        const QString piece : {
            R"(<div class="summary"><span>10 min</span><span>1 séance</span><span>1 activité</span></div>)",
            R"(<span style="flex:10.0 1 0;COLORS" title="1.1 · Lire / Regarder / Écouter · 10 min"></span>)",
            R"(<b>10 min</b> · 100 %</span>)",
            R"(<ul class="fiche compact"><li><strong>Durée<span class="vh"> :</span></strong> <span>10 min</span></li></ul>)",
            "<div class=\"md\"><h5>&lt;b&gt;</h5>\n<blockquote><p>%2</p></blockquote></div>",
            "<footer><span>Exporté depuis Trevalune le 3 mars 2025</span></footer>",
        })
        EXPECT_TRUE(page.contains(piece)) << qPrintable(piece);
    EXPECT_FALSE(page.contains(R"(class="facts")"));
}

TEST(ExportHTML, CarriesTheTypesetterOnlyForFormulasThatItShows)
{
    // The formula stands in the notes, which students do not get, so their page needs no
    // typesetter. The style rule checked last shows that the page still has its own style sheet.
    const Scenario scenario = withActivities(json(R"([{"notes": "$x^2$"}])"));
    const QByteArray teacher = exported(scenario, ScenarioFormat::Html);
    const QByteArray students = exported(scenario, ScenarioFormat::Html, Audience::Students);
    EXPECT_TRUE(teacher.contains("data:font/woff2"));
    EXPECT_TRUE(teacher.endsWith("</main><script>renderMath(document.body)</script></body></html>"));
    EXPECT_FALSE(students.contains("renderMath"));
    EXPECT_TRUE(students.contains("article.activity {"));
}

TEST(ExportWord, WritesWellFormedPartsThatAllReferencesReach)
{
    // U+0001, U+FFFF and the U+FFFE in the name may not occur in XML 1.0 even when escaped, so a
    // part that let one through would fail to parse below.
    Scenario scenario = withActivities(json(R"json([{"description": "[a](https://a.fr/?b&c)\n1. x\n- y",
        "instructions": "1. [d](mailto:e@f.fr)\u0001\uffff\n# g\n> `h`\n$$\ni\n$$"}])json"));
    scenario.setMetaValue("name", "R&D <\"\uFFFE");
    const ImportZip::Files parts = package(scenario);
    const QByteArray document = parts["word/document.xml"];
    const QByteArray links = parts["word/_rels/document.xml.rels"];

    EXPECT_EQ(parts.size(), 10);
    // Part names begin with a slash that the paths in the archive lack.
    for (const QString &path : values(parts["[Content_Types].xml"], u"Override", u"PartName"))
        EXPECT_EQ(errorOf([&] { return SafeMarkup::xml(parts[path.sliced(1)]); }), "") << qPrintable(path);
    // Links start at the fifth relationship and follow the order of the hyperlinks in the text.
    EXPECT_EQ(values(document, u"hyperlink", u"id"), values(links, u"Relationship", u"Id").mid(4));
    EXPECT_EQ(values(links, u"Relationship", u"Target").mid(4), (QStringList{"https://a.fr/?b&c", "mailto:e@f.fr"}));
    // The bullet uses list 1, while the two numbered lists take 2 and 3, a list each.
    EXPECT_EQ(values(document, u"numId", u"val"), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(values(parts["word/numbering.xml"], u"num", u"numId"), (QStringList{"1", "2", "3"}));
    const QStringList styles = values(parts["word/styles.xml"], u"style", u"styleId");
    for (const QString &used : values(document, u"pStyle", u"val") + values(document, u"rStyle", u"val"))
        EXPECT_TRUE(styles.contains(used)) << qPrintable(used);
    // The quoted "Z<" ties the time to the end of its element, so added milliseconds would fail.
    EXPECT_TRUE(parts["docProps/core.xml"].contains(noon.toUTC().toString("yyyy-MM-ddTHH:mm:ss'Z<'").toUtf8()));
}

TEST(ExportWord, DrawsATimelineOnlyWhileWordCanOpenIt)
{
    // The first four grid columns lie before the timeline. Its own add up to 9638 and grow in
    // nearly equal steps, 1571 and 1573, as the durations grow by ten minutes each.
    const Scenario three = withActivities(json(R"([{"duration": 10}, {"duration": 20}, {"duration": 30}])"));
    EXPECT_EQ(values(package(three)["word/document.xml"], u"gridCol", u"w").mid(4, 3),
              (QStringList{"1641", "3212", "4785"}));

    // A Word table holds at most 63 columns, so 63 steps still get a timeline and 64 go without.
    const auto hasTimeline = [](int steps) {
        return package(SampleScenarios::generated(steps))["word/document.xml"].contains("Déroulé");
    };
    EXPECT_FALSE(hasTimeline(0));
    EXPECT_TRUE(hasTimeline(63));
    EXPECT_FALSE(hasTimeline(64));
}
