/*
 * Checks the bundled catalogue of scenario templates against the other catalogues it refers to,
 * then its filters and search, and finally the loading of damaged files. The helpers each check
 * one side of a scenario, and the first test runs them on every template. Loading is tested on
 * small catalogues written to a scratch folder, so those cases do not depend on what the
 * application ships.
 */
#include "discovery/TemplateCatalog.h"

#include "core/Unicode.h"
#include "interchange/export/PlannedTime.h"
#include "model/BloomCategory.h"
#include "model/CompetencyCatalog.h"
#include "model/SchoolCatalog.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

namespace {

const TemplateCatalog &catalog()
{
    // Returns a reference, so `bundled()` must hand out an object that lasts and not a temporary.
    return TemplateCatalog::bundled().value();
}

void expectKnownOutcomes(const Scenario &scenario)
{
    const QList<BloomCategory> &levels = BloomCategory::bundled().value();
    // The learning outcomes are stored under "sliders". Each repeats the label of its category, so
    // a label changed in the one catalogue has to be changed in the templates too.
    const JSONArray outcomes = scenario.meta()["sliders"].toArray();
    EXPECT_FALSE(outcomes.isEmpty());
    for (const JSONValue &outcome : outcomes) {
        const auto level = std::ranges::find(levels, outcome["category"].toString(), &BloomCategory::id);
        // Must stop here when the category is unknown, since `level` is dereferenced just below.
        // It leaves this helper only, and the other checks of the template still run.
        ASSERT_NE(level, levels.end()) << JSON::compact(outcome).constData();
        EXPECT_EQ(outcome["categoryLabel"], JSONValue(level->label));
        EXPECT_TRUE(level->verbs.contains(outcome["verb"].toString())) << JSON::compact(outcome).constData();
        EXPECT_TRUE(outcome["text"].toString().startsWith(outcome["verb"].toString()))
            << JSON::compact(outcome).constData();
    }
}

void expectKnownSchool(const Scenario &scenario)
{
    const SchoolCatalog &schools = SchoolCatalog::bundled().value();
    const QString system = scenario.meta()["schoolSystem"].toString();
    const auto isLevel = [&](const SchoolCatalog::Option &level) {
        return level.value == scenario.meta()["schoolLevel"].toString();
    };
    EXPECT_TRUE(std::ranges::any_of(schools.systems, [&](const auto &known) { return known.value == system; }));
    // Looks only among the levels of the scenario's own system, so a level that exists in another
    // one is refused. An unknown system gives an empty list and fails as well.
    EXPECT_TRUE(std::ranges::any_of(schools.levels.value(system), isLevel)) << qPrintable(scenario.name());
}

void expectCompleteActivities(const Scenario &scenario)
{
    const CompetencyCatalog &competencies = CompetencyCatalog::bundled().value();
    for (const Activity &activity : scenario.activities()) {
        EXPECT_FALSE(Unicode::isBlank(activity["description"])) << qPrintable(activity.id());
        EXPECT_FALSE(Unicode::isBlank(activity["instructions"])) << qPrintable(activity.id());
        // An activity without tools passes; one that lists tools may name only known competencies.
        for (const JSONValue &tool : activity.fields["tools"].toArray())
            EXPECT_TRUE(competencies.competency(tool.toString())) << JSON::compact(tool).constData();
    }
}

// Keeps the order of the templates, so comparing the ids also compares their order.
QStringList idsOf(const QList<TemplateCatalog::Template> &templates)
{
    QStringList ids;
    for (const auto &entry : templates)
        ids.append(entry.id);
    return ids;
}

}

TEST(TemplateCatalog, EveryTemplateIsACompleteScenarioThatPassesTheStrictValidator)
{
    ASSERT_GE(catalog().templates.size(), 8);
    for (const TemplateCatalog::Template &entry : catalog().templates) {
        // The helpers do not name the template in all their messages, so the trace adds its id to
        // any failure within this round.
        SCOPED_TRACE(entry.id.toStdString());
        const Scenario scenario = entry.scenario;
        // Writing the scenario and reading it back strictly must give an equal one, so the strict
        // reader may neither reject, drop nor repair anything.
        EXPECT_EQ(Scenario::decode(JSON::compact(scenario.fields), Validation::Strict), scenario);
        EXPECT_FALSE(Unicode::isBlank(scenario.meta()["description"].toString()));
        EXPECT_FALSE(Unicode::isBlank(entry.discipline));
        // The duration that the scenario states must equal the sum planned from its content, so
        // changing the length of one activity means updating the other figure.
        EXPECT_EQ(PlannedTime::of(scenario).totalMinutes(), scenario.duration());
        for (const char *hidden : {"_trevaluneMac", "_trevaluneStart", "_trevaluneUpload"})
            EXPECT_FALSE(scenario.fields.contains(hidden)) << hidden;
        expectKnownOutcomes(scenario);
        expectKnownSchool(scenario);
        expectCompleteActivities(scenario);
    }
}

TEST(TemplateCatalog, EveryFilterFindsATemplate)
{
    // Each shape and stage on offer needs at least one template, or choosing it would show an
    // empty list.
    for (const Choice &shape : catalog().shapes)
        EXPECT_FALSE(catalog().matching({.shape = shape.id}).isEmpty()) << qPrintable(shape.label);
    for (const Choice &stage : catalog().stages)
        EXPECT_FALSE(catalog().matching({.stage = stage.id}).isEmpty()) << qPrintable(stage.label);
    EXPECT_EQ(catalog().matching({}).size(), catalog().templates.size());
}

TEST(TemplateCatalog, ASearchHoldsEveryWordWhateverItsCaseAndAccents)
{
    // The words are sought separately, so "equation  second" finds its template despite the double
    // space and the missing accent. Criteria add up: "mathématiques" finds nothing among the shape
    // "inquiry", but one template in the stage "primary".
    const std::pair<TemplateCatalog::Filter, QStringList> cases[] = {
        {{.search = "GLACE"}, {"investigation-glace"}},
        {{.search = "equation  second"}, {"explicite-second-degre"}},
        {{.search = "débat"}, {"debat-decisions-ia"}},
        {{.search = "groupes d’experts"}, {"classe-puzzle-grande-guerre"}}, // the title of a moment
        {{.search = "classe inversee"}, {"classe-inversee-photosynthese"}}, // the label of its shape
        {{.shape = "inquiry", .search = "mathématiques"}, {}},
        {{.stage = "primary", .search = "Mathématiques"}, {"ateliers-lire-heure"}},
        {{.search = "zzz"}, {}},
    };
    for (const auto &[filter, ids] : cases)
        EXPECT_EQ(idsOf(catalog().matching(filter)), ids) << qPrintable(filter.search);
    EXPECT_EQ(catalog().find("investigation-glace")->scenario.name(), "Pourquoi la glace flotte-t-elle\u00A0?");
    EXPECT_FALSE(catalog().find("absent"));
}

TEST(TemplateCatalog, ADamagedCatalogueIsRefusedWhole)
{
    constexpr auto damaged = "Un catalogue de l’application est endommagé. Réinstallez Trevalune.";
    // The smallest scenario that the loader accepts; the cases below each spoil one thing around
    // it or within it.
    const QByteArray scenario = R"({"meta": {"name": "Essai"}, "sessions": []})";
    const QByteArray lists =
        R"("shapes": [{"id": "debate", "label": "Débat"}], "stages": [{"id": "primary", "label": "Primaire"}])";
    // Builds the JSON of one template. Stage and discipline are fixed, so that a case can vary
    // only the id, the shape or the scenario.
    const auto entry = [&](const QByteArray &id, const QByteArray &shape, const QByteArray &body) {
        return R"({"id": ")" + id + R"(", "shape": ")" + shape
               + R"(", "stage": "primary", "discipline": "Français", "scenario": )" + body + "}";
    };
    // The first case has no file at all and the second is a valid catalogue, whose expected error
    // is empty. The others are an unknown shape, an id used twice, a scenario without sessions,
    // which keeps its own message, and a catalogue without a list of templates.
    const std::pair<std::optional<QByteArray>, QString> cases[] = {
        {std::nullopt, "Les modèles de scénarios sont absents de l’application."},
        {"{" + lists + R"(, "templates": [)" + entry("a", "debate", scenario) + "]}", {}},
        {"{" + lists + R"(, "templates": [)" + entry("a", "jigsaw", scenario) + "]}", damaged},
        {"{" + lists + R"(, "templates": [)" + entry("a", "debate", scenario) + "," + entry("a", "debate", scenario)
             + "]}",
         damaged},
        {"{" + lists + R"(, "templates": [)" + entry("a", "debate", R"({"meta": {}})") + "]}",
         "Un scénario doit contenir un objet meta et une liste sessions."},
        {"{" + lists + "}", damaged},
    };
    for (const auto &[bytes, message] : cases) {
        // A new folder for each case, so the case without a file cannot find one left by another.
        const ScratchFolder folder;
        if (bytes)
            folder.write("models.json", *bytes);
        const Result<TemplateCatalog> loaded = TemplateCatalog::load(Bundle(folder.path()));
        // Also read after a successful load, where the error must be an empty text.
        EXPECT_EQ(loaded.error(), message) << bytes.value_or("").constData();
    }
}
