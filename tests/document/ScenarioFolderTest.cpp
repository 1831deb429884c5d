/*
 * Checks how scenario files are named, created, renamed and found again in a folder. A title is
 * first turned into a file name, a number is then added if that name is taken, and a later change
 * of title may rename the file only while its name still derives from the old title. Tests that
 * touch the disk work in a scratch folder of their own, so the names already taken are exactly
 * those the test writes.
 */
#include "document/ScenarioFolder.h"

#include "interchange/ScenarioImporter.h"
#include "support/DocumentTesting.h"

TEST(ScenarioFolder, FileNamesAreSafeAndShort)
{
    // One visible character made of two code points. Cutting between them would leave a bare "e",
    // so lengths are counted in whole characters.
    const QString accented = "e\u0301";
    const QString flag = "🇫🇷";
    // Two limits apply, 80 characters and 240 bytes of UTF-8. Ninety accented letters stop at 80
    // characters, which is also 80 × 3 = 240 bytes. A flag takes 8 bytes, so "a" and 29 flags make
    // 233 bytes and a thirtieth would make 241. Leading dots go after the outer spaces, which is
    // why ".. Plan" keeps its space, and the cut after 79 letters and a space drops that space.
    const std::pair<QString, QString> cases[] = {
        {"Cours 1/2: Révisions", "Cours 1-2- Révisions"},
        {"A\r\nB\\C\u2028D\u200BE\U000E0001", "A--B-C-D-E-"},
        {" \u00A0 ", "Sans titre"},
        {"...", "Sans titre"},
        {".. Plan", " Plan"},
        {"../../etc", "-..-etc"},
        {QString(100, 'a'), QString(80, 'a')},
        {QString(79, 'a') + " b", QString(79, 'a')},
        {accented.repeated(90), accented.repeated(80)},
        {"a" + flag.repeated(79), "a" + flag.repeated(29)},
    };
    for (const auto &[title, name] : cases)
        EXPECT_EQ(ScenarioFolder::fileName(title), name);
}

TEST(ScenarioFolder, NewFilesTakeTheFirstFreeName)
{
    const ScratchFolder folder;
    folder.write("Plan.json", "à garder");
    // A link to nowhere still occupies its name, although a plain existence test follows the link
    // and reports nothing there. Hence the number 3 below.
    QFile::link("nulle part", folder.path("Plan 2.json"));

    const QString path = ScenarioFolder::add(titled("Plan"), ScenarioFolder::Start::Assistant, folder.path());
    EXPECT_EQ(path, folder.path("Plan 3.json"));
    EXPECT_EQ(savedAt(path).fields["_trevaluneUpload"], JSONValue(true));
    EXPECT_EQ(savedAt(path).fields["_trevaluneStart"], JSONValue("assistant"));
    EXPECT_EQ(Files::read(folder.path("Plan.json")), "à garder");
    // The last argument is the file's own path, which does not count as taken even when spelled in
    // a roundabout way; otherwise a file would be numbered because of itself.
    EXPECT_EQ(ScenarioFolder::availableURL("Plan", folder.path(), folder.path("x/../Plan.json")),
              folder.path("Plan.json"));
}

TEST(ScenarioFolder, TheLongestNameCanBeNumberedAndSavedAgain)
{
    const ScratchFolder folder;
    // Eighty emoji of 4 bytes make 320 bytes, more than common file systems accept in a name. The
    // second round also needs room for a number.
    const Scenario scenario = titled(QString("😀").repeated(80));
    for (int copy = 0; copy < 2; ++copy) {
        const QString path = ScenarioFolder::add(scenario, ScenarioFolder::Start::Editor, folder.path());
        EXPECT_EQ(errorOf([&] { Files::writeAtomically(path, fileOf(scenario)); }), "");
    }
}

TEST(ScenarioFolder, OnlyGeneratedNamesFollowTheTitle)
{
    const ScratchFolder folder;
    folder.write("Pris.json", "");
    // An empty `renamed` stands for no renaming. A name qualifies if it is the previous title,
    // with or without a number, and ends in .json in either case: "v1.2 3.JSON" does, and becomes
    // "Pris 2.json" because "Pris.json" exists. "Plan " is cleaned to "Plan", which "Plan 2.json"
    // already follows.
    const struct
    {
        QString file, previousTitle, title, renamed;
    } cases[] = {
        {"Sans titre 2.json", "", "Géométrie", "Géométrie.json"},
        {"Séance 1.json", "Séance 1", "Séance 2", "Séance 2.json"},
        {"v1.2 3.JSON", "v1.2", "Pris", "Pris 2.json"},
        {"Mon plan.json", "Séance 1", "Séance 2", ""},
        {"Séance 1.json", "Séance 1", "", ""},
        {"Séance 1.md", "Séance 1", "Séance 2", ""},
        {"Plan 2.json", "Plan", "Plan ", ""},
    };
    for (const auto &[file, previousTitle, title, renamed] : cases) {
        EXPECT_EQ(ScenarioFolder::renamedURL(folder.path(file), previousTitle, title),
                  renamed.isEmpty() ? std::nullopt : std::optional(folder.path(renamed)));
    }
}

TEST(ScenarioFolder, ContentIsAMomentOrATitle)
{
    // Spaces around a title are ignored, and the default title counts as no title at all.
    EXPECT_FALSE(ScenarioFolder::hasContent(titled(" Sans titre ", Scenario::blank())));
    EXPECT_FALSE(ScenarioFolder::hasContent(titled("  ", Scenario::blank())));
    EXPECT_TRUE(ScenarioFolder::hasContent(titled("  Plan  ", Scenario::blank())));
    EXPECT_TRUE(ScenarioFolder::hasContent(titled("Sans titre")));
}

TEST(ScenarioFolder, LinkedFilesAreVisibleValidJSONWithTheSameIdentity)
{
    const ScratchFolder folder;
    // Only the first of these qualifies: the others have another extension, a hidden name or a
    // place in a subfolder.
    for (const char *name : {"X.JSON", "x.JSONL", ".caché.json", "dossier/x.json"})
        folder.write(name, fileOf(titled("Lié"), someIdentity));
    // The same document id under another account is another identity.
    folder.write("autre compte.json", fileOf(titled("Lié"), SyncDocumentIdentity{someIdentity.id, "compte-b"}));
    folder.write("invalide.json", fileOf(Scenario(), someIdentity));
    EXPECT_EQ(ScenarioFolder::files(someIdentity, folder.path()), QStringList{folder.path("X.JSON")});
}

TEST(ScenarioFolder, AScenarioAtTheLimitIsNotCopiedWithMarksThatWouldPassIt)
{
    const ScratchFolder folder;
    const Scenario small = SampleScenarios::generated(1);
    // Fills the notes so that the compact JSON is exactly at the limit. This adds up only while
    // the sample already holds an empty "notes", since a new key would cost bytes of its own; the
    // assertion below guards that.
    const qsizetype room = Scenario::maximumBytes - JSON::compact(small.fields).size();
    const QByteArray file =
        JSON::compact(SampleScenarios::withActivityValue(small, "a0", "notes", QString(room, 'x')).fields);
    ASSERT_EQ(file.size(), Scenario::maximumBytes);
    const Scenario shared = ScenarioImporter::decode(file, "partagé.json");

    EXPECT_EQ(errorOf([&] { return ScenarioFolder::add(shared, ScenarioFolder::Start::Editor, folder.path()); }),
              "Ce scénario atteint presque 20\u00A0Mo\u00A0: sa copie dans le dossier des scénarios, qui doit aussi "
              "noter son envoi à votre compte, dépasserait cette limite.");
    // The refusal must come before anything is written, or a partial copy would stay behind.
    EXPECT_TRUE(folder.entries().isEmpty());
    // Beyond the limit by itself, it says so.
    const Scenario larger = SampleScenarios::withActivityValue(shared, "a0", "notes", QString(room + 1, 'x'));
    EXPECT_EQ(errorOf([&] { return ScenarioFolder::add(larger, ScenarioFolder::Start::Editor, folder.path()); }),
              "Le document dépasse 20 Mo.");
}
