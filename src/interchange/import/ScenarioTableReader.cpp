/*
 * Turns the rows of a table, header first, into a scenario. The header is mapped once to the known
 * columns, and each later row is read through that map, so the order of the columns does not
 * matter. Every row must name its moment by number; rows with the same number join one moment,
 * even when others lie between them. Moments and activities are sorted by number only at the end.
 * The scenario's own parameters come from the first row of data alone.
 */
#include "interchange/import/ScenarioTableReader.h"

#include "core/Unicode.h"
#include "interchange/import/ImportBudget.h"
#include "interchange/import/ImportValues.h"
#include "interchange/layout/DecimalText.h"

using Content = TableColumn::Content;
using ImportValues::trimmed;

namespace {

/// Where each known column stands in the header.
using Positions = QHash<const TableColumn *, qsizetype>;

/// A row, read by column. A column that the table lacks, or that the row stops short of, reads as empty.
struct Row
{
    // Both members are references, so a Row must not outlive the header map and the cells that it
    // was made from.
    const Positions &positions;
    const QStringList &cells;

    [[nodiscard]] QString operator[](const TableColumn &column) const
    {
        // A column that is not in the header gives -1, and QStringList::value() answers any index
        // outside the list with an empty text.
        return cells.value(positions.value(&column, -1));
    }

    /// For a content that only one column has.
    [[nodiscard]] QString operator[](Content content) const
    {
        // The content must belong to some column of TableColumn::all(), since the result of the
        // search is dereferenced. If several columns shared it, the first would be read.
        return (*this)[*std::ranges::find(TableColumn::all(), content, &TableColumn::content)];
    }
};

/// A moment or an activity, and the number that gives it its place.
template <typename Item>
struct Numbered
{
    double number;
    Item item;
};

struct MomentRows
{
    Moment moment;
    QList<Numbered<Activity>> activities;
};

template <typename Item>
QList<Item> inOrder(QList<Numbered<Item>> numbered)
{
    // The sort is stable, so items with equal numbers keep the order in which they were gathered.
    // It works on a copy, which leaves the caller's list as it was.
    std::ranges::stable_sort(numbered, {}, &Numbered<Item>::number);
    QList<Item> items;
    for (const Numbered<Item> &entry : numbered)
        items.append(entry.item);
    return items;
}

Positions positionsIn(const QStringList &header)
{
    Positions positions;
    for (qsizetype index = 0; index < header.size(); ++index) {
        const TableColumn *column = TableColumn::named(header[index]);
        // An unknown heading gives a null column, which is never inserted. Several unknown
        // headings are therefore accepted and ignored, while a known one may appear only once.
        if (positions.contains(column))
            throw ScenarioError::invalid("La colonne « " + header[index] + " » apparaît plusieurs fois.");
        if (column)
            positions.insert(column, index);
    }
    if (!ScenarioTableReader::hasScenarioColumns(header))
        throw ScenarioError::invalid(
            "Le tableau doit contenir les colonnes « N° de séance » et « Titre de la séance ».");
    return positions;
}

Scenario parametersOf(const Row &row)
{
    Scenario scenario = Scenario::blank();
    // Only columns present in the header are visited, so a parameter without a column keeps the
    // value of the blank scenario.
    for (const TableColumn *column : row.positions.keys()) {
        if (column->content == Content::Title || column->content == Content::Parameter)
            scenario.setMetaValue(column->field, row[*column]);
    }
    // The system is worked out first because the level is looked up within it.
    const QString system = ImportValues::school(row[Content::SchoolSystem]);
    scenario.setMetaValue("modeDelivery", ImportValues::choice(row[Content::Mode], "locationMode"));
    scenario.setMetaValue("schoolSystem", system);
    scenario.setMetaValue("schoolLevel", ImportValues::school(row[Content::SchoolLevel], system));
    scenario.setMetaValue("sliders", ImportValues::outcomes(row[Content::Outcomes]));
    ImportValues::dayHours(row[Content::DayHours], scenario);
    ImportValues::learningTime(row[Content::PlannedTime], scenario);
    return scenario;
}

// Only the first row of a moment gets here, so its title and texts are the ones kept. Without a
// title, number "3" gives "Séance 3".
Moment momentOf(const Row &row, const QString &number)
{
    const QString title = trimmed(row[Content::MomentTitle]);
    Moment moment = Moment::blank(title.isEmpty() ? "Séance " + number : title);
    for (const TableColumn &column : TableColumn::all()) {
        if (column.content == Content::MomentText)
            moment.fields.set(column.field, row[column]);
    }
    return moment;
}

// A row that fills only columns of the moment or the scenario holds no activity; it can still
// introduce its moment.
bool holdsActivity(const Row &row)
{
    return std::ranges::any_of(TableColumn::all(), [&](const TableColumn &column) {
        return column.describesActivity() && !trimmed(row[column]).isEmpty();
    });
}

Activity activityOf(const Row &row)
{
    Activity activity = Activity::blank();
    activity.setDuration(ImportValues::duration(row[Content::Duration]));
    for (const TableColumn &column : TableColumn::all()) {
        if (column.content == Content::Choice)
            activity.fields.set(column.field, ImportValues::choice(row[column], column.field));
        else if (column.content == Content::ActivityText)
            activity.fields.set(column.field, row[column]);
    }
    ImportValues::aias(row[Content::Aias], activity);
    activity.fields.set("tools", ImportValues::tools(row[Content::Competencies]));
    return activity;
}

/// "2.3" and "3" both give 3.
std::optional<double> activityNumber(QString text)
{
    // Final dots go first, so that "2.3." is read like "2.3". Without a dot, lastIndexOf() gives
    // -1 and the slice starts at 0, keeping the whole text. What follows the dot is a whole
    // number, not decimals: "2.10" gives 10 and sorts after "2.9".
    while (text.endsWith('.'))
        text.chop(1);
    return DecimalText::parse(text.sliced(text.lastIndexOf('.') + 1));
}

/// Gathers the rows of each moment, wherever they lie in the table.
class MomentGatherer
{
public:
    void add(const Row &row, const QString &momentNumber)
    {
        // The moment is found or created before the test for an activity, so a row without one
        // still adds its moment. The reference stays valid because nothing is appended to
        // m_moments until the next row.
        QList<Numbered<Activity>> &activities = momentFor(row, momentNumber).activities;
        if (!holdsActivity(row))
            return;
        const Activity activity = activityOf(row);
        // An activity with two tools costs 3.
        m_budget.spend(1 + activity.fields["tools"].toArray().size());
        // Without a readable number, the activity takes its position among those gathered so far:
        // the third gets 3.
        activities.append({activityNumber(row[Content::ActivityNumber]).value_or(activities.size() + 1), activity});
    }

    [[nodiscard]] QList<Moment> moments() const
    {
        QList<Moment> moments;
        // The loop variables are copies, so the gathered rows stay unsorted and the indexes in
        // m_indexes stay right.
        for (auto [moment, activities] : inOrder(m_moments)) {
            moment.setActivities(inOrder(activities));
            moments.append(moment);
        }
        return moments;
    }

private:
    MomentRows &momentFor(const Row &row, const QString &number)
    {
        const QString key = Unicode::normalized(number);
        if (!m_indexes.contains(key)) {
            m_budget.spend();
            // The index is the size before appending, so it has to be recorded before the moment
            // is added.
            m_indexes.insert(key, m_moments.size());
            // A number that cannot be parsed gives way to the order of appearance: a moment "A"
            // that comes second sorts as 2.
            m_moments.append({DecimalText::parse(number).value_or(m_moments.size() + 1), {momentOf(row, number)}});
        }
        return m_moments[m_indexes.value(key)].item;
    }

    QList<Numbered<MomentRows>> m_moments;
    // Maps a normalized moment number to its place in m_moments. Places hold because that list
    // only grows at its end. Indexes also survive the reallocations that would break stored
    // references.
    QHash<QString, qsizetype> m_indexes;
    ImportBudget m_budget;
};

}

Scenario ScenarioTableReader::scenario(const TableRows &rows)
{
    if (rows.isEmpty())
        throw ScenarioError::invalid("Le tableau est vide.");
    const Positions positions = positionsIn(rows.first());
    TableRows data = rows.sliced(1);
    // Blank rows are dropped before the loop, which would otherwise refuse them for having no
    // moment number.
    data.removeIf(isBlank);
    if (data.isEmpty())
        throw ScenarioError::invalid("Le tableau ne contient aucune séance.");

    MomentGatherer gatherer;
    qsizetype line = 1;
    for (const QStringList &cells : std::as_const(data)) {
        ++line;
        // A longer row has cells that no heading explains, so it is refused. A shorter one is
        // accepted, and its missing cells read as empty.
        if (cells.size() > rows.first().size())
            throw ScenarioError::invalid(QString("La ligne %1 contient plus de cellules que l’en-tête.").arg(line));
        const Row row{positions, cells};
        const QString number = trimmed(row[Content::MomentNumber]);
        if (number.isEmpty())
            throw ScenarioError::invalid(QString("Le numéro de séance manque à la ligne %1.").arg(line));
        gatherer.add(row, number);
    }
    // The check for empty data above guarantees that there is a first row.
    Scenario scenario = parametersOf({positions, data.first()});
    scenario.setMoments(gatherer.moments());
    return scenario;
}

// A row without any cells counts as blank too.
bool ScenarioTableReader::isBlank(const QStringList &row)
{
    return std::ranges::all_of(row, [](const QString &cell) { return trimmed(cell).isEmpty(); });
}

bool ScenarioTableReader::hasScenarioColumns(const QStringList &header)
{
    const auto names = [&](Content content) {
        return std::ranges::any_of(header, [=](const QString &cell) {
            const TableColumn *column = TableColumn::named(cell);
            // The pointer is tested first because an unknown heading gives null.
            return column && column->content == content;
        });
    };
    return names(Content::MomentNumber) && names(Content::MomentTitle);
}
