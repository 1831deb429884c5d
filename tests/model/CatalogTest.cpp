/*
 * Loads the competency, school and Bloom catalogues from small JSON files written to a scratch
 * folder, then checks searching, grouping, labels and refusals. `loaded` goes through the same
 * `load` call for each catalogue and gives back either the catalogue or its error. The competency
 * tests share one fixture, whose entries have one-letter ids so that a result reads as a short
 * string.
 */
#include "model/BloomCategory.h"
#include "model/CompetencyCatalog.h"
#include "model/SchoolCatalog.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

using Competency = CompetencyCatalog::Competency;

namespace {

constexpr auto damaged = "Un catalogue de l’application est endommagé. Réinstallez Trevalune.";

// Holds the awkward cases on purpose: both frameworks have a group "g", "w" names a group that
// does not exist and "z" a framework that does not exist. Only "y" has aliases. The single `null`
// is an allowed English label, and a test below relies on there being just one.
constexpr auto competencies = R"({
    "frameworks":[
        {"id":"cadre","labelFr":"Cadre","labelEn":null,"sourceUrl":"","groups":[
            {"id":"g","labelFr":"Sécurité","labelEn":"Safety","sourceUrl":""},
            {"id":"h","labelFr":"Création","sourceUrl":""}]},
        {"id":"vardelis","labelFr":"Vardelis","sourceUrl":"","groups":[{"id":"g","labelFr":"Langues","sourceUrl":""}]}],
    "competencies":[
        {"id":"v","frameworkId":"vardelis","groupId":"g","code":"3.2","labelFr":"Évaluer l’école","descriptionFr":"","sourceUrl":""},
        {"id":"w","frameworkId":"vardelis","groupId":"?","code":"3.3","labelFr":"Modes","descriptionFr":"","sourceUrl":""},
        {"id":"x","frameworkId":"cadre","groupId":"h","code":"AC12","labelFr":"Écrire","descriptionFr":"Prise de notes","sourceUrl":""},
        {"id":"y","frameworkId":"cadre","groupId":"g","code":"1","labelFr":"Lire","aliases":["Déchiffrer"],"descriptionFr":"","sourceUrl":""},
        {"id":"z","frameworkId":"perdu","groupId":"g","code":"2","labelFr":"Compter","descriptionFr":"","sourceUrl":""}]})";

// The folder lives only until the return, so the catalogue must have read what it needs by then.
template <typename Catalog>
auto loaded(const QString &name, const QByteArray &bytes)
{
    const ScratchFolder folder;
    folder.write(name, bytes);
    return Catalog::load(Bundle(folder.path()));
}

CompetencyCatalog fixture()
{
    return loaded<CompetencyCatalog>("competencies.json", competencies).value();
}

// Keeps the order of the results, so comparing the string checks the order too.
QString idsOf(const QList<Competency> &found)
{
    QString ids;
    for (const Competency &competency : found)
        ids += competency.id;
    return ids;
}

}

TEST(CompetencyCatalog, SearchesEveryWordWithoutCaseOrAccents)
{
    const CompetencyCatalog catalog = fixture();
    // A search of blanks alone, the no-break space included, keeps everything. "de" finds "Prise
    // de notes" but neither "Modes" nor "Vardelis", while "des" does match inside "Modes" and "c1"
    // inside the code "AC12". Labels of the group and the framework count as well, as "safety
    // cadre" shows. "lire notes" finds nothing, because its words sit in two different
    // competencies.
    const std::pair<QString, QString> cases[] = {
        {" \u00A0", "vwxyz"}, {"EVALUER", "v"}, {"l'ecole", "v"},    {"l’école", "v"},       {"de", "x"},
        {"des", "w"},         {"c1", "x"},      {"dechiffrer", "y"}, {"safety\tcadre", "y"}, {"lire notes", ""},
    };
    for (const auto &[search, ids] : cases)
        EXPECT_EQ(idsOf(catalog.matching("", "", search)), ids) << qPrintable(search);
}

TEST(CompetencyCatalog, FiltersByFrameworkDomainAndSelection)
{
    const CompetencyCatalog catalog = fixture();
    EXPECT_EQ(idsOf(catalog.matching("cadre", "", "")), "xy");
    // A group id alone matches in any framework, even the unknown one of "z".
    EXPECT_EQ(idsOf(catalog.matching("", "g", "")), "vyz");
    EXPECT_EQ(idsOf(catalog.matching("", "g", "", QSet<QString>{"x", "z"})), "z");
    // An empty selection keeps nothing, unlike a selection left out, which does not filter.
    EXPECT_EQ(idsOf(catalog.matching("", "", "", QSet<QString>())), "");
}

TEST(CompetencyCatalog, SectionsFollowTheCatalogueAndLeaveOutStrays)
{
    const CompetencyCatalog catalog = fixture();
    QStringList sections;
    for (const auto &section : catalog.sections(catalog.competencies))
        sections.append(section.id() + '=' + idsOf(section.competencies));
    // Sections follow the order of the frameworks and their groups, not of the competencies, where
    // "v" comes first. "w" and "z" have no section to go to.
    EXPECT_EQ(sections, (QStringList{"cadre:g=y", "cadre:h=x", "vardelis:g=v"}));
    EXPECT_TRUE(catalog.sections({}).isEmpty());
}

TEST(CompetencyCatalog, TagsNameTheFrameworkOrForVardelisTheDomain)
{
    const CompetencyCatalog catalog = fixture();
    // For "w" the group is unknown, so the short label falls back to the framework's id while the
    // context still shows its label. For "z" the id is all there is, and it serves in both.
    const std::tuple<QString, QString, QString> cases[] = {
        {"v", "Langues 3.2", "Vardelis · Langues"},
        {"w", "vardelis 3.3", "Vardelis"},
        {"x", "Cadre AC12", "Cadre · Création"},
        {"z", "perdu 2", "perdu"},
    };
    for (const auto &[id, label, context] : cases) {
        EXPECT_EQ(catalog.shortLabel(*catalog.competency(id)), label);
        EXPECT_EQ(catalog.context(*catalog.competency(id)), context);
    }
}

TEST(SchoolCatalog, AnOptionWithoutAFrenchLabelShowsItsValue)
{
    const auto catalog = loaded<SchoolCatalog>("schools.json", R"({"levels":{},
        "systems":[{"value":"b","labels":{"en":"B"}},{"value":"a","labels":{"fr":"A"},"note":1}]})");
    // The options keep the order of the file, and the unknown key "note" does no harm.
    EXPECT_EQ(SchoolCatalog::choices(catalog->systems), (QList<Choice>{{"b", "b"}, {"a", "A"}}));
}

TEST(Catalogs, AMissingFileIsKeptAsAnError)
{
    const ScratchFolder folder;
    const Bundle empty(folder.path());
    EXPECT_EQ(CompetencyCatalog::load(empty).error(), "Le catalogue de compétences est absent de l’application.");
    EXPECT_EQ(SchoolCatalog::load(empty).error(), "Le catalogue des niveaux scolaires est absent de l’application.");
    // Loading only records the error; asking for the value is what raises it.
    EXPECT_EQ(errorOf([&] { return BloomCategory::load(empty).value(); }), "Taxonomie de Bloom absente.");
}

TEST(Catalogs, OneFaultRefusesTheWholeFile)
{
    // An object instead of a list, an entry without verbs, and a label that is a number.
    for (const char *text : {"{}", R"([{"id":"a","label":"A"}])", R"([{"id":"a","label":1,"verbs":[]}])"})
        EXPECT_EQ(loaded<BloomCategory>("bloom.json", text).error(), damaged) << text;
    // A system with no labels at all is refused, whereas one that merely lacks the French label is
    // accepted above.
    EXPECT_EQ(loaded<SchoolCatalog>("schools.json", R"({"systems":[{"value":"a"}],"levels":{}})").error(), damaged);
    // The replacement turns the one `null` label into a number.
    EXPECT_EQ(loaded<CompetencyCatalog>("competencies.json", QByteArray(competencies).replace("null", "1")).error(),
              damaged);
}
