/*
 * Ties each search category to the name used with the site and to the label shown to the teacher,
 * through one table. Going from category to text indexes that table, while coming back from a name
 * scans it.
 */
#include "site/search/SiteSearchCategory.h"

#include <QHash>

namespace {

struct Entry
{
    SiteSearchCategory category;
    const char *rawValue;
    const char *label;
};

// Rows must keep the order of the enum's declaration, since entryOf() takes the enumerator's value
// as the index: Models is 2 and reads the third row.
constexpr Entry entries[] = {
    {SiteSearchCategory::All, "all", "Tout le site"},
    {SiteSearchCategory::Help, "help", "Aide"},
    {SiteSearchCategory::Models, "models", "Modèles"},
    {SiteSearchCategory::Scenarios, "scenarios", "Scénarios partagés"},
    {SiteSearchCategory::Competencies, "competencies", "Compétences"},
    {SiteSearchCategory::Prompts, "prompts", "Prompts pour l’IA"},
    {SiteSearchCategory::References, "references", "Références"},
    {SiteSearchCategory::Other, "other", "Autres pages"},
};

const Entry &entryOf(SiteSearchCategory category)
{
    return entries[int(category)];
}

}

const QList<SiteSearchCategory> &SiteSearchCategories::all()
{
    static const QList<SiteSearchCategory> categories = [] {
        QList<SiteSearchCategory> list;
        for (const Entry &entry : entries)
            list.append(entry.category);
        return list;
    }();
    return categories;
}

QString SiteSearchCategories::rawValue(SiteSearchCategory category)
{
    return entryOf(category).rawValue;
}

SiteSearchCategory SiteSearchCategories::fromRawValue(const QString &name)
{
    for (const Entry &entry : entries) {
        // "all" matches its row but is refused, so it ends as Other, and so does "Models", as the
        // comparison is case-sensitive.
        if (name == entry.rawValue && entry.category != SiteSearchCategory::All)
            return entry.category;
    }
    return SiteSearchCategory::Other;
}

QString SiteSearchCategories::label(SiteSearchCategory category)
{
    return entryOf(category).label;
}
