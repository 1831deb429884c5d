/*
 * Lays the scenario out as a table of texts, with a header and then one row per activity. The
 * columns depend on the audience and say what each cell holds. Cells about the scenario are
 * computed once and repeated, and row() fills in those of the moment and the activity.
 */
#include "interchange/ScenarioExporter.h"
#include "interchange/export/PlannedTime.h"
#include "interchange/layout/DecimalText.h"

using Content = TableColumn::Content;

namespace {

constexpr auto listSeparator = " | ";

/// Where a row stands in the scenario. The row of an empty moment has no activity.
struct Place
{
    qsizetype momentNumber;
    // A reference, as the place lives no longer than the call to row() that it is made for.
    const Moment &moment;
    qsizetype activityNumber = 0;
    const Activity *activity = nullptr;
};

QString joined(const JSONValue &list, const auto &textOf)
{
    // Both callers rely on std::invoke: one passes a lambda, the other a pointer to a member
    // function. An empty list gives an empty cell.
    QStringList texts;
    for (const JSONValue &element : list.toArray())
        texts.append(std::invoke(textOf, element));
    return texts.join(listSeparator);
}

QString scenarioCell(const TableColumn &column, const Scenario &scenario)
{
    const JSONValue value = scenario.meta()[column.field];
    switch (column.content) {
    case Content::Title:
        return scenario.name();
    case Content::PlannedTime:
        // Two days of seven hours, one hour and 30 minutes give 840 + 60 + 30, so "930 min". This
        // is the time set by the teacher, while the next case is the time the activities really
        // add up to.
        return DecimalText::of(PlannedTime::of(scenario).totalMinutes()) + " min";
    case Content::DesignedTime:
        return DecimalText::of(scenario.duration()) + " min";
    case Content::Outcomes:
        return joined(value, [](const JSONValue &outcome) { return outcome["text"].toString(); });
    default:
        return value.isNumber() ? DecimalText::of(value.toNumber()) : value.toString();
    }
}

QString activityCell(const TableColumn &column, const Activity &activity, qsizetype number)
{
    switch (column.content) {
    case Content::ActivityNumber:
        return QString::number(number);
    case Content::Duration:
        return DecimalText::of(activity.duration());
    case Content::Aias:
        return activity.aiasSelection();
    case Content::Competencies:
        return joined(activity.fields[column.field], &JSONValue::toString);
    default:
        return activity[column.field];
    }
}

/// Completes the cells that every row repeats with those of one place.
QStringList row(QStringList cells, const QList<TableColumn> &columns, const Place &place)
{
    // Cells and columns share their indexes, so both lists must have the same length. Scenario
    // columns match no branch and keep the repeated value.
    for (qsizetype index = 0; index < columns.size(); ++index) {
        const TableColumn &column = columns[index];
        if (column.content == Content::MomentNumber)
            cells[index] = QString::number(place.momentNumber);
        else if (column.describesActivity())
            cells[index] = place.activity ? activityCell(column, *place.activity, place.activityNumber) : QString();
        else if (!column.describesScenario())
            cells[index] = place.moment[column.field];
    }
    return cells;
}

}

TableRows ScenarioExporter::rows(const Scenario &scenario, Audience audience)
{
    const QList<TableColumn> &columns = audience == Audience::Teacher ? TableColumn::all() : TableColumn::forStudents();
    QStringList header;
    QStringList repeated;
    for (const TableColumn &column : columns) {
        header.append(column.header);
        // Other columns get an empty text to hold their position until row() fills it.
        repeated.append(column.describesScenario() ? scenarioCell(column, scenario) : QString());
    }

    TableRows table{header};
    qsizetype momentNumber = 0;
    for (const Moment &moment : scenario.moments()) {
        // Empty moments count too, so the numbers match the order in the scenario.
        ++momentNumber;
        const QList<Activity> activities = moment.activities();
        // A moment without activities still gets a row, with its activity cells left empty. Two
        // moments with two and zero activities give the places 1/1, 1/2 and 2/none, below the
        // header.
        if (activities.isEmpty())
            table.append(row(repeated, columns, {momentNumber, moment}));
        for (qsizetype index = 0; index < activities.size(); ++index)
            table.append(row(repeated, columns, {momentNumber, moment, index + 1, &activities[index]}));
    }
    return table;
}
