/*
 * Exports scenarios, reads the files back with decode() and compares the result with what each
 * format is able to carry. Three samples serve this: rich() holds text that could break a file,
 * plain() only what a document shows, and wrapped() lines long enough to be broken. Some files are
 * changed between export and import, so that they have to be read from their visible text instead
 * of the embedded copy. Fixtures saved by other programs go through the same comparisons. Keys
 * that a format loses are removed from both sides first.
 */
#include "Samples.h"
#include "core/Files.h"

using enum ScenarioFormat;
using SampleScenarios::withActivityValue;
using ScenarioImporter::decode;

namespace {

/// What an import cannot recover from a visible text.
const QStringList unprinted{"id", "category", "categoryLabel"};

// The scenario is taken by value and returned, so calls can be nested and the caller's own stays
// as it was. The index must name an existing moment.
Scenario withMomentValue(Scenario scenario, qsizetype index, const QString &key, const JSONValue &value)
{
    QList<Moment> moments = scenario.moments();
    moments[index].fields.set(key, value);
    scenario.setMoments(moments);
    return scenario;
}

/// The lesson, with what could break a file.
Scenario rich()
{
    // This title starts like a numbered heading, and its "3.5" must not be taken for a number to
    // strip.
    Scenario scenario = withMomentValue(SampleScenarios::lesson(), 1, "title", "3.5 milliards d’années");
    scenario.setMetaValue("name", "R&D\u00A0: <body> \"100 %1\" 😀");
    // The notes hold the ends of a script, a body, a comment and a CDATA section, as well as the
    // separators and quotes of CSV.
    scenario = withActivityValue(scenario, "a0", "notes", "</script></body><!-- ]]> a;b,\"c\"\tà\u202F!");
    // These lines look like the fields that the exporters write themselves, and have to come back
    // as instructions.
    scenario = withActivityValue(scenario, "a1", "instructions", "- Groupe : 4 élèves\n- Durée : libre");
    scenario = withActivityValue(scenario, "a2", "duration", 1200.5);
    scenario.setMoments(scenario.moments() << Moment::blank("Vide"));
    return scenario;
}

/// A scenario without Markdown, all of which a document shows.
Scenario plain()
{
    Scenario scenario = SampleScenarios::generated(2);
    scenario.setMeta(json(R"({"name": "Volcans", "uiLanguage": "fr", "description": "Un.", "command": "Deux.",
        "teacherMaterials": "- Carte\n- Roches", "personas": "Trois.", "modeDelivery": "online", "sizeClass": "28",
        "schoolSystem": "france", "schoolLevel": "fr-4e", "designers": "Zoé", "trainers": "Noé", "learningDays": 1,
        "learningHours": 2, "learningMinutes": 30, "dayHours": 6.5, "sliders": [{"verb": "Situer", "text": "un volcan"}]})")
                         .toObject());
    // The inner call sets the intentions and the outer one the notes of the same moment.
    scenario = withMomentValue(withMomentValue(scenario, 0, "intentions", "Quatre."), 0, "notes", "Cinq.");
    for (const QString id : {"a0", "a1"}) {
        scenario = withActivityValue(scenario, id, "description", "Observer\u00A0: la lave " + id);
        scenario = withActivityValue(scenario, id, "instructions", "Formez des équipes.\n- Groupe : 4 élèves");
        scenario = withActivityValue(scenario, id, "notes", "- Durée : libre");
        // Known ids stand on both sides of a free text, so the list has to keep its order when
        // names are turned back into ids.
        scenario = withActivityValue(scenario, id, "tools", JSONArray{"crcn-1-2", "Loupe", "socle-d4"});
    }
    return scenario;
}

/// `plain()` in two moments, whose titles, choice lines and descriptions are longer than a line of a page's source.
Scenario wrapped()
{
    Scenario scenario = SampleScenarios::generated(6);
    scenario.setMeta(plain().meta());
    scenario = withMomentValue(scenario, 0, "title",
                               "Observer les roches d’un volcan endormi et décrire à l’œil nu ce qu’elles montrent");
    scenario = withMomentValue(scenario, 1, "title",
                               "Comparer les observations des équipes et débattre de l’âge probable du volcan");
    for (const Activity &activity : scenario.activities()) {
        const QString id = activity["id"];
        const QString description =
            "Chaque équipe examine un échantillon de roche volcanique, le décrit et le compare aux autres (%1).";
        // The id makes each description different, so activities that were swapped or merged would
        // show.
        scenario = withActivityValue(scenario, id, "description", description.arg(id));
        scenario =
            withActivityValue(scenario, id, "instructions",
                              "Notez la couleur, la texture et le poids de votre échantillon avant de le comparer.");
    }
    return withActivityValue(scenario, "a5", "notes",
                             "Garder un échantillon de chaque sorte pour l’exposition de fin d’année.");
}

/// The page as a text editor wraps it: each line that is too long breaks at its last space that leaves it short
/// enough.
QByteArray wrappedAt(const QByteArray &page, qsizetype width)
{
    QStringList lines = QString::fromUtf8(page).split('\n');
    for (QString &line : lines) {
        // At width 5, "aa bb cc" has its last usable space at index 5, which leaves "aa bb"; the
        // next piece starts at 6 and its two characters fit. One character replaces another, so
        // the size and the later indexes stay valid.
        for (qsizetype start = 0; line.size() - start > width;) {
            const qsizetype space = line.lastIndexOf(' ', start + width);
            // No space lies within reach, so the rest of this line stays as long as it is.
            if (space <= start)
                break;
            line[space] = '\n';
            start = space + 1;
        }
    }
    return lines.join('\n').toUtf8();
}

Scenario through(const Scenario &scenario, ScenarioFormat format, Audience audience = Audience::Teacher)
{
    // The extension in the name tells decode() which reader to use. The table is indexed by the
    // enum value, so both must keep the same order.
    return decode(exported(scenario, format, audience), QString("a.") + ScenarioFormats::all[int(format)].extension);
}

QByteArray packed(const ImportZip::Files &files)
{
    QList<ZipWriter::Entry> entries;
    for (const auto &[path, content] : files.asKeyValueRange())
        entries.append({path, content});
    return ZipWriter::archive(entries);
}

/// The file with one word changed where a reader sees it, and not in the embedded copy.
QByteArray edited(QByteArray bytes, ScenarioFormat format, const QByteArray &before, const QByteArray &after)
{
    // Only the last occurrence changes, so the word must not appear again after the place that is
    // meant.
    if (format == Html)
        return bytes.replace(bytes.lastIndexOf(before), before.size(), after);
    ImportZip::Files files = ImportZip::files(bytes);
    // The recursive call reuses the replacement for pages on this one part; the other parts are
    // packed again unchanged.
    files["word/document.xml"] = edited(files["word/document.xml"], Html, before, after);
    return packed(files);
}

Scenario fixture(const QString &name)
{
    // FIXTURES has to be a string literal, which the compiler joins with the slash. The name is
    // passed on because its extension selects the reader.
    return decode(Files::read(FIXTURES "/" + name), name);
}

void expectWhatMarkdownCarries(const Scenario &imported, const Scenario &original,
                               const QStringList &metaKeys = {"name", "description", "command", "teacherMaterials",
                                                              "personas", "sliders"})
{
    const QStringList lost = unprinted + QStringList{"syncMode", "tools", "verb"};
    EXPECT_EQ(without(imported.fields["sessions"], lost), without(original.fields["sessions"], lost));
    for (const QString &key : metaKeys)
        EXPECT_EQ(without(imported.meta()[key], lost), without(original.meta()[key], lost)) << key.toStdString();
}

void expectWhatATableCarries(const Scenario &imported, const Scenario &original, int plannedMinutes)
{
    // A table gives the learning time as one number of minutes, so the three fields are left out
    // here and their total is checked apart. For plain(), one day of 6.5 hours, 2 hours and 30
    // minutes make 390 + 120 + 30 = 540.
    const QStringList lost = unprinted + QStringList{"verb", "learningDays", "learningHours", "learningMinutes"};
    EXPECT_EQ(without(imported.fields, lost), without(original.fields, lost));
    EXPECT_EQ(imported.meta()["learningMinutes"], plannedMinutes);
}

}

TEST(RoundTrip, JsonHtmlAndWordKeepEverything)
{
    // Line endings are kept as they are, although an XML or HTML parser would normalise them in
    // visible text.
    Scenario scenario = withMomentValue(rich(), 0, "title", "Retour\r\nchariot\rseul");
    // An unknown key has to survive with its null, its tiny number and characters that XML cannot
    // hold.
    scenario = withActivityValue(scenario, "a4", "future", json(R"({"a": [null, 1e-7, "\u0000\u000b\uffff"]})"));
    // The code fence is left open, so whatever follows the description in a document could be
    // drawn into it.
    scenario = withActivityValue(scenario, "a5", "description", "## Titre\n```");
    scenario.fields.set("unknown", "<!DOCTYPE x>");
    for (const ScenarioFormat format : {Json, Html, Word})
        EXPECT_EQ(through(scenario, format), scenario) << int(format);
}

TEST(RoundTrip, ALargeLessonComesBackFromWordAndExcel)
{
    // Its Word document unpacks into more than a part may weigh that a reader holds, and is read from its copy.
    const Scenario scenario = SampleScenarios::generated(5000);
    const QByteArray document = exported(scenario, Word);
    EXPECT_LE(document.size(), Scenario::maximumBytes);
    EXPECT_GT(ImportZip::contents(document, {"word/document.xml"}).checked.size(), 0);
    // Compared without printing: a difference would fill pages.
    EXPECT_TRUE(decode(document, "a.docx") == scenario);
    const QByteArray workbook = exported(scenario, Excel);
    EXPECT_LE(workbook.size(), Scenario::maximumBytes);
    // A workbook is compared without the keys that no visible text carries, unlike the Word
    // document above, which must match completely.
    const JSONValue moments = decode(workbook, "a.xlsx").fields["sessions"];
    EXPECT_TRUE(without(moments, unprinted) == without(scenario.fields["sessions"], unprinted));
}

TEST(RoundTrip, MarkdownKeepsAllThatItCarries)
{
    // An empty title must come back empty and not as a substitute text.
    const Scenario scenario = withMomentValue(rich(), 2, "title", "");
    expectWhatMarkdownCarries(through(scenario, Markdown), scenario);
}

TEST(RoundTrip, TablesKeepAllThatTheyCarry)
{
    const Scenario scenario = rich();
    for (const ScenarioFormat format : {Csv, Excel})
        expectWhatATableCarries(through(scenario, format), scenario, 240);
}

TEST(RoundTrip, AnEditedDocumentIsReadFromWhatItShows)
{
    // Without notes at the end of the moment, the closing line follows an activity's own.
    const Scenario scenario = withMomentValue(plain(), 0, "notes", "");
    // The last "lave" stands in the description of a1, so only that activity may differ. Had the
    // import used the embedded copy, the old word would return.
    const Scenario expected = withActivityValue(scenario, "a1", "description", "Observer\u00A0: la cendre a1");
    for (const auto &[format, name] : {std::pair{Html, "a.html"}, {Word, "a.docx"}}) {
        const Scenario imported = decode(edited(exported(scenario, format), format, "lave", "cendre"), name);
        EXPECT_EQ(without(imported.fields, unprinted), without(expected.fields, unprinted)) << name;

        // In a handout the last "équipes" belongs to the instructions of a1. The line "- Groupe :
        // 4 élèves" has to stay a part of them and not become a field.
        const QByteArray handout = edited(exported(scenario, format, Audience::Students), format, "équipes", "binômes");
        EXPECT_EQ(decode(handout, name).activities().value(1)["instructions"],
                  "Formez des binômes.\n- Groupe : 4 élèves");
    }
}

TEST(RoundTrip, APageWithFormulasCanBeEditedToo)
{
    const QString spaced = "Deux  espaces,\tune tabulation.";
    const Scenario scenario = withActivityValue(rich(), "a1", "description", spaced);
    // The ending .htm must be accepted like .html.
    const Scenario imported = decode(edited(exported(scenario, Html), Html, "dixième", "centième"), "a.htm");
    EXPECT_TRUE(imported.activities().value(3)["instructions"].endsWith(
        "f_i$$\nDonnez le résultat en kilogrammes, arrondi au centième."));
    // Our own pages keep the spaces and tabs that a browser would not show.
    EXPECT_EQ(imported.activities().value(1)["description"], spaced);
}

TEST(RoundTrip, OurPageReadsTheSameOnceATextEditorHasWrappedItsLines)
{
    // The moment's notes and the description of a1 hold double spaces, a tab and a formula on its
    // own lines, which wrapping must not disturb.
    Scenario scenario = withMomentValue(wrapped(), 1, "notes", "Deux  espaces,\tune tabulation.");
    scenario = withActivityValue(scenario, "a1", "description", "$$\n\\frac{a}{b}\n$$\nPuis  un texte.");
    const QByteArray page = exported(scenario, Html);
    const Scenario imported = decode(wrappedAt(page, 60), "a.html");
    ASSERT_EQ(imported.moments().size(), 2);
    EXPECT_EQ(imported.moments()[1]["notes"], "Deux  espaces,\tune tabulation.");
    EXPECT_EQ(imported.activities()[1]["description"], "$$\n\\frac{a}{b}\n$$\nPuis  un texte.");
    // The added space changes the page without changing what it shows, so this import also reads
    // the visible text. It gives the result that the wrapped page has to match.
    const Scenario unwrapped = decode(edited(page, Html, "</main>", "</main> "), "a.html");
    EXPECT_EQ(without(imported.fields, unprinted), without(unwrapped.fields, unprinted));
}

TEST(RoundTrip, TheCopyOfAPageHoldsWhileItsBodyIsUntouched)
{
    const Scenario scenario = plain();
    const QByteArray page = exported(scenario, Html);
    // The flag tells whether the copy is still used. Changed line endings, another title or a
    // higher version leave it valid; a renamed marker, a different checksum, changed data or a
    // missing end of the body do not. The page is then still imported, but from its visible text,
    // which lacks the ids, so it cannot equal the original.
    const std::tuple<const char *, const char *, bool> cases[] = {
        {"\n", "\r\n", true},
        {"<title>", "<title>Autre ", true},
        {R"("version":1,)", R"("version":2,)", true},
        {"trevalune-export", "autre", false},
        {R"("checksum":)", R"("checksum":1)", false},
        {R"("sessions")", R"("autre")", false},
        {"</body>", "", false},
    };
    // replace() works in place, so each case starts from a copy of the page.
    for (const auto &[before, after, holds] : cases)
        EXPECT_EQ(decode(QByteArray(page).replace(before, after), "a.html") == scenario, holds) << before;
}

TEST(RoundTrip, EveryHandoutGivesItsInstructionsBack)
{
    const Scenario scenario = rich();
    // The name comes first, so a handout that loses it fails as well, and a lost activity shortens
    // the list.
    const auto instructions = [](const Scenario &source) {
        QStringList texts{source.name()};
        for (const Activity &activity : source.activities())
            texts.append(activity["instructions"]);
        return texts;
    };
    for (const ScenarioFormats::Description &kind : ScenarioFormats::all)
        EXPECT_EQ(instructions(through(scenario, kind.format, Audience::Students)), instructions(scenario))
            << kind.label;
}

// The fixtures are exports of `plain()`: two opened and saved again by LibreOffice, one converted from Markdown by
// pandoc.
TEST(RoundTrip, FilesSavedByOtherProgramsImport)
{
    EXPECT_EQ(without(fixture("libreoffice.docx").fields, unprinted), without(plain().fields, unprinted));
    expectWhatATableCarries(fixture("libreoffice.xlsx"), plain(), 540);

    // Markdown lists need an empty line before them, so pandoc joins this bullet to its paragraph.
    Scenario joined = plain();
    // The expected text follows pandoc's reading, with the bullet as a part of the sentence.
    for (const QString id : {"a0", "a1"})
        joined = withActivityValue(joined, id, "instructions", "Formez des équipes. - Groupe : 4 élèves");
    expectWhatMarkdownCarries(fixture("pandoc.docx"), joined);
}

// Pages made from the Markdown export of `wrapped()`: by pandoc, and by LibreOffice from pandoc's page. Both wrap the
// lines of their source inside headings and paragraphs.
TEST(RoundTrip, PagesWhoseSourceWrapsImportAsTheyAreShown)
{
    // The default keys include the teacher materials, whose value is a list with dashes; the
    // LibreOffice page is compared without them.
    expectWhatMarkdownCarries(fixture("pandoc.html"), wrapped());
    // LibreOffice sets each item of a list in a paragraph, which takes its dash away.
    expectWhatMarkdownCarries(fixture("libreoffice.html"), wrapped(),
                              {"name", "description", "command", "personas", "sliders"});
}

// Word gives the built-in styles ids in its own language when it saves, and keeps their names.
TEST(RoundTrip, AFrenchWordDocumentImports)
{
    ImportZip::Files files = ImportZip::files(Files::read(FIXTURES "/libreoffice.docx"));
    const std::pair<QByteArray, QByteArray> ids[] = {
        {"Title", "Titre"}, {"Heading1", "Titre1"}, {"Heading2", "Titre2"}, {"Heading3", "Titre3"}};
    // The quotes around an id keep "Heading1" from matching the start of a longer one. References
    // and definitions have to change together, or the paragraphs would point at styles that do not
    // exist.
    for (const auto &[english, french] : ids) {
        files["word/document.xml"].replace("w:val=\"" + english + '"', "w:val=\"" + french + '"');
        files["word/styles.xml"].replace("w:styleId=\"" + english + '"', "w:styleId=\"" + french + '"');
    }
    // Without this check the test would also pass if the fixture had been left unchanged.
    ASSERT_FALSE(files["word/document.xml"].contains("Heading1"));
    EXPECT_EQ(without(decode(packed(files), "a.docx").fields, unprinted), without(plain().fields, unprinted));
}
