#pragma once

#include <QList>
#include <QStringList>

/// Rows of cell texts, the header first. Rows may differ in length.
using TableRows = QList<QStringList>;

/// One column of the table of CSV and Excel files, which has a row for each activity.
struct TableColumn
{
    enum class Content {
        MomentNumber,
        MomentTitle,
        MomentText,

        ActivityNumber,
        Choice,
        Duration,
        Aias,
        ActivityText,
        Competencies,

        Title,
        Parameter,
        Mode,
        SchoolSystem,
        SchoolLevel,
        PlannedTime,
        DesignedTime,
        DayHours,
        Outcomes,
    };

    QString key; ///< Accepted in a header row in place of the French header.
    QString header;
    Content content;
    QString field; ///< The key of the value in the moment, the activity or the parameters.

    [[nodiscard]] bool describesActivity() const;
    [[nodiscard]] bool describesScenario() const { return content >= Content::Title; }

    /// The teacher's table, in order.
    [[nodiscard]] static const QList<TableColumn> &all();
    [[nodiscard]] static const QList<TableColumn> &forStudents();

    /// The column of `all` that a header cell names, whatever its case and accents; null for any other text.
    [[nodiscard]] static const TableColumn *named(const QString &headerCell);
};
