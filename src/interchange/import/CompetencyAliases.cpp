#include "interchange/import/CompetencyAliases.h"

#include "interchange/import/ImportBudget.h"
#include "interchange/import/ImportValues.h"
#include "model/CompetencyCatalog.h"

namespace {

struct Table
{
    QHash<QString, QString> ids; ///< By the token of a name. Empty for a name that several competencies share.
    qsizetype longestName = 0;
};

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
            const bool isShared = table.ids.value(token, competency.id) != competency.id;
            table.ids.insert(token, isShared ? QString() : competency.id);
            table.longestName = std::max(table.longestName, token.size());
        }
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
    for (qsizetype length = std::min(rest.size(), table.longestName); length > 0; --length) {
        if (length < rest.size() && rest[length] != ',')
            continue;
        if (const QString id = table.ids.value(rest.first(length).toString()); !id.isEmpty()) {
            rest = withoutSeparators(rest.sliced(length));
            return id;
        }
    }
    return {};
}

}

std::optional<QStringList> CompetencyAliases::ids(const QString &text)
{
    const QString token = ImportValues::token(text);
    ImportBudget budget;
    QStringList found;
    for (QStringView rest = token; !rest.isEmpty();) {
        budget.spend();
        found.append(takeName(rest));
        if (found.last().isEmpty())
            return std::nullopt;
    }
    return found;
}
