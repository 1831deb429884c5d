#pragma once

#include "core/Binding.h"
#include "model/Activity.h"
#include "model/CompetencyCatalog.h"
#include "ui/Sheet.h"

/// Where the teacher chooses the competencies that an activity mobilises. Each tick is written at once.
class CompetencySheet : public Sheet
{
    Q_OBJECT

public:
    CompetencySheet(const Binding<Activity> &activity, QWidget *opener,
                    const Result<CompetencyCatalog> &catalog = CompetencyCatalog::bundled());

private:
    /// An empty framework or domain means all of them.
    struct Filter
    {
        QString framework;
        QString domain;
        QString search;
        bool selectionOnly = false;

        bool operator==(const Filter &) const = default;
    };

    [[nodiscard]] QLayout *filters(const CompetencyCatalog &catalog);
    [[nodiscard]] QWidget *searchBox();
    [[nodiscard]] QLayout *results(const CompetencyCatalog &catalog);
    [[nodiscard]] QLayout *counterRow(QWidget *counter);
    [[nodiscard]] QLayout *footer();

    Binding<Activity> m_activity;
    Binding<Filter> m_filter;
};
