/*
 * Turns a comma-separated text into competency ids, or into nothing as soon as one part is not
 * recognised. A table from name tokens to ids, built from the bundled catalogue on first use,
 * drives a loop that takes one name at a time off the front of the text. Catalogue names and input
 * both go through ImportValues::token, so they are compared in the same form.
 */
#include "interchange/import/CompetencyAliases.h"

#include "interchange/import/ImportBudget.h"
#include "interchange/import/ImportValues.h"
#include "model/CompetencyCatalog.h"

namespace {

/// Ids by the token of a name. The id is empty for a name that several competencies share, and for what is only
/// the start of a name, up to one of its commas.
using Table = QHash<QString, QString>;

QStringList namesOf(const CompetencyCatalog::Competency &competency, const CompetencyCatalog &catalog)
{
    const QString &code = competency.code;
    QStringList names = QStringList{competency.id, code} + competency.aliases;
    for (const QString &label : {competency.labelFr, competency.labelEn.value_or(competency.labelFr)})
        names += {label, code + ". " + label, code + " · " + label};
    if (const CompetencyCatalog::Framework *framework = catalog.framework(competency.frameworkId)) {
        for (const QString &label : {framework->labelFr, framework->labelEn.value_or(framework->labelFr)})
            names += {label + " " + code, label + " · " + code};
    }
    return names;
}

Table buildTable()
{
    const Result<CompetencyCatalog> &catalog = CompetencyCatalog::bundled();
    if (!catalog)
        return {};
    Table table;
    for (const CompetencyCatalog::Competency &competency : catalog->competencies) {
        for (const QString &name : namesOf(competency, catalog.value())) {
            const QString token = ImportValues::token(name);
            // A token that is not in the table yet defaults to this competency's own id, so it is
            // not shared, and neither is a name that one competency has twice. An emptied entry
            // differs from the next id too, so a third owner cannot claim the name.
            const bool isShared = table.value(token, competency.id) != competency.id;
            table.insert(token, isShared ? QString() : competency.id);
        }
    }
    // For "a, b, c" this adds "a" and "a, b", without which takeName would stop at the first
    // comma. An entry that is already there keeps its id. keys() returns a copy, so the table may
    // grow during the loop.
    for (const QString &name : table.keys()) {
        for (qsizetype comma = name.indexOf(','); comma >= 0; comma = name.indexOf(',', comma + 1))
            table.insert(name.first(comma), table.value(name.first(comma)));
    }
    return table;
}

QStringView withoutSeparators(QStringView text)
{
    const auto isSeparator = [](QChar character) { return character == ',' || character == ' '; };
    while (!text.isEmpty() && isSeparator(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isSeparator(text.back()))
        text.chop(1);
    return text == u"-" ? QStringView() : text;
}

/// Takes the longest name off the front of `rest`, since a label may itself hold commas. Empty when there is none.
QString takeName(QStringView &rest)
{
    static const Table table = buildTable();
    QString id;
    qsizetype length = 0;
    for (const QStringView piece : qTokenize(rest, u',')) {
        const QString start = QStringView(rest.begin(), piece.end()).toString();
        const auto known = table.find(start);
        if (known == table.end())
            break;
        // The start of a longer name has an empty id: the loop goes on, but `length` stays at the
        // last full match.
        if (!known->isEmpty()) {
            id = *known;
            length = start.size();
        }
    }
    rest = withoutSeparators(rest.sliced(length));
    return id;
}

}

std::optional<QStringList> CompetencyAliases::ids(const QString &text)
{
    const QString token = ImportValues::token(text);
    ImportBudget budget;
    QStringList found;
    // An empty text skips the loop and gives an empty list, not nullopt. `rest` is a view into
    // `token`, which must outlive it.
    for (QStringView rest = token; !rest.isEmpty();) {
        budget.spend();
        found.append(takeName(rest));
        if (found.last().isEmpty())
            return std::nullopt;
    }
    return found;
}
