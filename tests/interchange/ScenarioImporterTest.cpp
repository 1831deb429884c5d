/*
 * Feeds bytes and a file name to the importer and checks either the scenario that comes out or the
 * message of the refusal. The tests follow the path of a file: size, extension, text encoding,
 * then the kind of JSON, which is told by its content. The last two turn to hostile sizes and
 * damage, where a file must end in a scenario or a message, whatever its format.
 */
#include "Samples.h"

using ScenarioImporter::decode;

namespace {

constexpr auto plan = "# Été\n## M\n";

Activity ldjActivity(const QByteArray &session, const QByteArray &activity)
{
    // The session's members are spliced in before "slas", so they must be empty or end with a
    // comma; those of the activity stand alone between braces and need none.
    return decode(R"({"activities": [{)" + session + R"("slas": [{)" + activity + "}]}]}", "a.ldj")
        .activities()
        .value(0);
}

}

TEST(ScenarioImporter, ChoosesTheReaderByExtensionAfterCheckingTheSize)
{
    EXPECT_EQ(ScenarioImporter::contentTypes().join(' '), "json ldj md markdown csv xlsx html htm docx");
    // What counts is the text after the last dot of the file name, in any case: neither the folder
    // "a.csv" nor "v2" misleads it. Below, "a.md/plan" has no extension, since its dot belongs to
    // the folder.
    EXPECT_EQ(decode(plan, "/a.csv/Plan.v2.Md").name(), "Été");
    for (const QString name : {"plan.txt", "plan.doc", "md", "a.md/plan"})
        EXPECT_TRUE(refusal(plan, name).startsWith("Format non pris en charge.")) << qPrintable(name);

    // The padding counts bytes, so this file is exactly as large as allowed, and the spaces add
    // nothing to the scenario.
    const QByteArray largest = QByteArray(plan).leftJustified(Scenario::maximumBytes, ' ');
    EXPECT_EQ(refusal(largest, "a.md"), "");
    // One byte too many under an unsupported extension: the message about the size shows that this
    // check comes first.
    EXPECT_EQ(refusal(largest + ' ', "a.txt"), "Le document dépasse 20 Mo.");
}

TEST(ScenarioImporter, DecodesUtf8AndUtf16Only)
{
    using namespace std::string_literals;
    const auto text = [](const std::string &bytes) { return ScenarioImporter::text(QByteArray::fromStdString(bytes)); };
    // Only the first byte order mark is removed; a second one is text. "\r\r\n" makes two line
    // ends, a lone "\r" and then a "\r\n". The suffix s keeps the zero bytes of UTF-16, at which a
    // plain literal would end. D83D DE00 is the surrogate pair of the emoji.
    const std::pair<std::string, QString> cases[] = {
        {"", ""},
        {"\xEF\xBB\xBF\xEF\xBB\xBFé", QChar(QChar::ByteOrderMark) + QString("é")},
        {"a\r\r\nb\rc\n\n", "a\n\nb\nc\n\n"},
        {"\xFF\xFE\xE9\0\r\0\n\0"s, "é\n"},
        {"\xFE\xFF\0\xE9\xD8\x3D\xDE\0"s, "é😀"},
    };
    for (const auto &[bytes, expected] : cases)
        EXPECT_EQ(text(bytes), expected);
    // In turn: bytes of Latin-1, a two-byte UTF-8 character cut in half, an odd byte after a
    // UTF-16 mark, and a high surrogate without its partner.
    for (const std::string &bytes : {"\xE9t\xE9"s, "a\xC3"s, "\xFF\xFEx"s, "\xFE\xFF\xD8\x3D"s})
        EXPECT_EQ(errorOf([&] { return text(bytes); }), "Le fichier texte doit être encodé en UTF-8 ou UTF-16.");
}

TEST(ScenarioImporter, RepairsANativeDocumentWhateverItsExtension)
{
    // Having both meta and sessions makes the document native, even as .ldj. Unknown fields
    // survive, and a moment without an id receives one.
    const Scenario scenario = decode(R"({"meta": {}, "x": 1, "sessions": [{"activities": []}]})", "a.ldj");
    EXPECT_EQ(scenario.fields["x"], 1);
    EXPECT_NE(scenario.moments().value(0).id(), "");
}

TEST(ScenarioImporter, ReadsAFileOfInstructions)
{
    const Scenario scenario = decode(R"({"exportType": "student_instructions", "title": "T", "sessions": [
        {"activities": [{"instructions": "Lisez."}, {"instructions": 4}]}, {"title": 2, "activities": []}]})",
                                     "a.json");
    EXPECT_EQ(scenario.name(), "T");
    EXPECT_EQ(scenario.moments().value(0)["title"], "Sans titre");
    EXPECT_EQ(scenario.moments().value(1).fields["title"], "");
    EXPECT_EQ(scenario.activities().value(0)["instructions"], "Lisez.");
    EXPECT_EQ(scenario.activities().value(1).fields["instructions"], "");
}

TEST(ScenarioImporter, MapsAnLdjFile)
{
    // Values of the wrong type are the point here. The text "true" and the number 1 do not count
    // as true, so the teaching mode stays "undefined" and the activity asynchronous, while the
    // real true gives "online". Numbers written as text are read, "7,5" as 7.5, and the blank and
    // numeric resources are left out of the notes.
    const Scenario scenario = decode(R"({"name": "N", "topic": "T", "aims": "A", "author": "Moi", "groupSize": 30,
        "modeOfDelivery": "Blended", "learningTime": 90, "outcomes": [{"verb": "Voir", "details": "D"}, "x"],
        "activities": [{"teachingMethod": "TM", "notes": "A", "resources": ["", "B", 4], "slas": [
            {"type": "Acquisition", "duration": "7,5", "groupSize": "4", "tutorAvailable": "true", "syncActivity": 1,
             "onlineActivity": true, "assessmentType": "summative", "description": "De", "studentInstructions": "I",
             "resources": ["x", "", "y"]}]}]})",
                                     "a.ldj");
    EXPECT_EQ(without(scenario.meta(), {"id", "category", "categoryLabel"}), json(R"({"name": "N", "description": "",
        "command": "T", "personas": "A", "designers": "Moi", "sizeClass": "30.0", "modeDelivery": "hybrid",
        "learningDays": 0, "learningHours": 0, "learningMinutes": 90, "dayHours": 7, "uiLanguage": "fr",
        "sliders": [{"verb": "Voir", "text": "D"}, {"verb": "", "text": ""}]})"));
    EXPECT_EQ(without(scenario.fields["sessions"], {"id", "aias"}), json(R"([{"title": "Séance 1", "objectives": "",
        "intentions": "TM", "notes": "A\n\nB", "notesExpanded": false, "activities": [
            {"type": "read", "duration": 7.5, "groupMode": "subgroups", "teachingMode": "undefined", "syncMode": "async",
             "locationMode": "online", "evaluationMode": "summative", "description": "De", "instructions": "I",
             "notes": "x\n\ny", "tools": []}]}])"));
    // The key "instructions" wins by being present, even when it is null.
    EXPECT_EQ(ldjActivity("", R"("instructions": null, "studentInstructions": "I")")["instructions"], "");
}

TEST(ScenarioImporter, DerivesTheGroupingFromLdjSizes)
{
    // A size of 4 is the whole class when the session gives no size, yet 1.5 makes subgroups. With
    // groupSizeSameAsSession the activity's own 4 is ignored: a session of 25 gives "whole", and
    // one without a size gives "individual".
    const std::array<const char *, 3> cases[] = {
        {R"("groupSize": 30,)", R"("groupSize": 30)", "whole"},
        {R"("groupSize": 30,)", R"("groupSize": 1)", "individual"},
        {"", R"("groupSize": 4)", "whole"},
        {"", R"("groupSize": 1.5)", "subgroups"},
        {R"("groupSize": 25,)", R"("groupSize": 4, "groupSizeSameAsSession": true)", "whole"},
        {"", R"("groupSize": 4, "groupSizeSameAsSession": true)", "individual"},
    };
    for (const auto &[session, activity, mode] : cases)
        EXPECT_EQ(ldjActivity(session, activity)["groupMode"], mode) << session << activity;
}

TEST(ScenarioImporter, SaysWhatIsWrongWithAJsonFile)
{
    const QByteArray instructions = R"({"exportType": "student_instructions", "sessions": )";
    const std::pair<QByteArray, QString> cases[] = {
        {"[]", "Ce fichier ne contient pas de scénario JSON ou LDJ reconnu."},
        {R"({"meta": {}})", "Ce fichier ne contient pas de scénario JSON ou LDJ reconnu."},
        {R"({"meta": 1, "sessions": []})", "Un scénario doit contenir un objet meta et une liste sessions."},
        {instructions + "[{}]}", "Le fichier de consignes contient une séance invalide."},
        {instructions + R"([{"activities": [1]}]})", "Activité invalide."},
        {R"({"activities": [1]})", "Séance LDJ invalide."},
        {R"({"activities": [{"slas": null}]})", "La séance LDJ doit contenir une liste d’activités."},
        {R"({"activities": [{"slas": [1]}]})", "Activité LDJ invalide."},
        {R"({"activities": [{"slas": [{"duration": -5}]}]})",
         "Durée d’activité invalide : « -5.0 ». Indiquez un nombre positif de minutes."},
    };
    for (const auto &[bytes, message] : cases)
        EXPECT_EQ(refusal(bytes, "a.json"), message);
}

TEST(ScenarioImporter, StopsASmallFileThatAsksForMillionsOfItems)
{
    constexpr int count = 100'000;
    // These files are far below the size limit, so only the count of items can stop them. It runs
    // over the whole document: 100 activities or rows with 1000 tools each are refused like one
    // list of 100,000.
    const std::pair<QString, QByteArray> cases[] = {
        {"a.md", plan + QByteArray("##\n").repeated(count)},
        {"a.md", "# T\n## Acquis d'apprentissage\n" + QByteArray("a;").repeated(count) + "\n## M"},
        {"a.md", plan + ("### 1.1\n- Compétences : " + QByteArray("a;").repeated(1000) + '\n').repeated(count / 1000)},
        {"a.json", R"({"meta": {}, "sessions": [)" + QByteArray(R"({"activities": []},)").repeated(count) + "{}]}"},
        {"a.ldj", R"({"activities": [{"slas": [)" + QByteArray("{},").repeated(count) + "{}]}]}"},
        {"a.csv", "session_index,session_title,activity_tools\n"
                      + ("1,M," + QByteArray("a|").repeated(1000) + '\n').repeated(count / 1000)},
    };
    for (const auto &[name, bytes] : cases)
        EXPECT_EQ(refusal(bytes, name), "Le document contient trop d’éléments pour être importé.")
            << bytes.left(40).data();
}

TEST(ScenarioImporter, AnswersDamagedFilesWithAScenarioOrAMessage)
{
    const Scenario scenario = SampleScenarios::generated(2);
    for (const auto &[format, extension, label] : ScenarioFormats::all) {
        const QByteArray bytes = exported(scenario, format);
        const QString name = QString("a.") + extension;
        const bool isBinary = format == ScenarioFormat::Word || format == ScenarioFormat::Excel;
        // The step grows with the file, which keeps it to 150 positions at most per format.
        // Position 0 tries the empty file.
        for (qsizetype position = 0; position < bytes.size(); position += 1 + bytes.size() / 150) {
            // The position stays below the size, so at least the last byte is missing. A ZIP
            // archive then lacks part of the directory record at its end, and a JSON object its
            // closing brace.
            const QString truncated = refusal(bytes.first(position), name);
            if (isBinary) {
                EXPECT_EQ(truncated, "Archive Office invalide, corrompue ou non prise en charge.");
            }
            if (format == ScenarioFormat::Json) {
                EXPECT_TRUE(truncated.startsWith("Le texte n’est pas du JSON valide (ligne ")) << position;
            }
            // The change is made in a copy, as the next round needs the intact bytes. One altered
            // byte may still leave a readable file, so either outcome is accepted.
            EXPECT_NO_THROW((void)refusal(QByteArray(bytes).replace(position, 1, "\x7F"), name));
        }
    }
}
