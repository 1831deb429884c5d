/*
 * Checks the bundled catalogues themselves, so a mistake in the data fails here and not in front
 * of a user. The texts that identify an entry have to be present and distinct once folded, and the
 * counts are pinned, so adding or removing an entry means updating them.
 */
#include "core/Unicode.h"
#include "model/BloomCategory.h"
#include "model/CompetencyCatalog.h"
#include "model/SchoolCatalog.h"
#include "support/Testing.h"

namespace {

/// Importers recognise these texts whatever their case and accents.
template <typename Entry>
void expectDistinct(const QList<Entry> &entries, const auto &textOf)
{
    // `textOf` can be a pointer to member or a lambda, since it goes through `std::invoke`. A text
    // that folds to nothing fails as well. "École" and "ecole" would collide.
    QSet<QString> seen;
    for (const Entry &entry : entries) {
        const QString text = Unicode::folded(std::invoke(textOf, entry));
        EXPECT_FALSE(text.isEmpty() || seen.contains(text)) << qPrintable(text);
        seen.insert(text);
    }
}

void expectUsable(const QList<SchoolCatalog::Option> &options)
{
    // An empty list would pass the two checks below without comparing anything.
    EXPECT_FALSE(options.isEmpty());
    expectDistinct(options, &SchoolCatalog::Option::value);
    expectDistinct(options, [](const SchoolCatalog::Option &option) { return option.labels["fr"]; });
}

}

TEST(ShippedCatalogs, EveryFrameworkIsComplete)
{
    const CompetencyCatalog &catalog = CompetencyCatalog::bundled().value();
    QStringList sizes;
    for (const auto &framework : catalog.frameworks) {
        // The two empty filters keep every competency of the framework.
        const auto members = catalog.matching(framework.id, "", "");
        // "crcn 5 16" reads as 5 groups and 16 competencies. One list for all the frameworks also
        // pins their order.
        sizes.append(QString("%1 %2 %3").arg(framework.id).arg(framework.groups.size()).arg(members.size()));
        expectDistinct(framework.groups, &CompetencyCatalog::Group::id);
        // As many sections as groups: a group without competencies would make the numbers differ.
        EXPECT_EQ(catalog.sections(members).size(), framework.groups.size());
    }
    EXPECT_EQ(sizes, (QStringList{"crcn 5 16", "digcomp 5 21", "greencomp 4 12", "socle 5 8", "per 1 5"}));
}

TEST(ShippedCatalogs, EveryCompetencyCanBeShownExportedAndFoundAgain)
{
    const CompetencyCatalog &catalog = CompetencyCatalog::bundled().value();
    expectDistinct(catalog.competencies, &CompetencyCatalog::Competency::id);
    expectDistinct(catalog.competencies, &CompetencyCatalog::Competency::descriptionFr);
    // Each of these texts has to lead back to a single competency on its own, across all the
    // frameworks and not just within one.
    expectDistinct(catalog.competencies, [&](const auto &competency) { return catalog.shortLabel(competency); });
    expectDistinct(catalog.competencies, [](const auto &entry) { return entry.code + " · " + entry.labelFr; });
    for (const auto &competency : catalog.competencies) {
        EXPECT_EQ(catalog.sections({competency}).size(), 1) << qPrintable(competency.id);
        // These two separate the competencies in a cell of an exported table.
        const QString texts = competency.id + competency.code + competency.labelFr + catalog.context(competency);
        EXPECT_FALSE(texts.contains(';') || texts.contains('|')) << qPrintable(texts);
    }
}

TEST(ShippedCatalogs, EverySchoolSystemHasItsLevels)
{
    const SchoolCatalog &catalog = SchoolCatalog::bundled().value();
    expectUsable(catalog.systems);
    // With equal sizes, and a non-empty list required for each system below, no levels can belong
    // to an unknown system.
    EXPECT_EQ(catalog.levels.size(), catalog.systems.size());
    for (const auto &system : catalog.systems)
        expectUsable(catalog.levels[system.value]);
}

TEST(ShippedCatalogs, BloomHasSixLevelsAndTheOneThatANewOutcomeStartsOn)
{
    const QList<BloomCategory> &levels = BloomCategory::bundled().value();
    // Stops here on a wrong size, because the code below reads `levels[1]`.
    ASSERT_EQ(levels.size(), 6);
    expectDistinct(levels, &BloomCategory::id);
    for (const BloomCategory &level : levels) {
        EXPECT_GE(level.verbs.size(), 12);
        // Verbs are distinct within a level only; two levels may share one.
        expectDistinct(level.verbs, std::identity());
    }
    EXPECT_EQ(levels[1].id, "comprendre");
    EXPECT_EQ(levels[1].label, "Comprendre");
    EXPECT_TRUE(levels[1].verbs.contains("Expliquer"));
}
