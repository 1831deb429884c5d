#pragma once

#include "core/Binding.h"
#include "model/Activity.h"
#include "model/CompetencyCatalog.h"
#include "ui/StudioCard.h"

class EmptyState;
class QScrollArea;

/// The whole catalogue as check boxes under their domains. Filtering only hides rows, so the focus stays in place.
class CompetencyList : public StudioCard
{
    Q_OBJECT

public:
    enum class Headers { DomainOnly, FrameworkAndDomain };

    CompetencyList(const CompetencyCatalog &catalog, const Binding<Activity> &activity, QWidget *parent = nullptr);

    /// What the activity mobilises, whether the catalogue knows it or not.
    [[nodiscard]] static QSet<QString> selectedIDs(const Activity &activity);

    /// `advice` stands in for the rows when there is no match.
    void showMatches(const QList<CompetencyCatalog::Competency> &matches, Headers headers, const QString &advice);
    void scrollToTop();

private:
    struct Section
    {
        QWidget *header;
        QWidget *frameworkLabel;
        QHash<QString, QWidget *> rows; ///< By competency id.
    };

    [[nodiscard]] static Section makeHeader(const CompetencyCatalog::DomainSection &domain);

    QList<Section> m_sections;
    QScrollArea *m_scrollArea;
    EmptyState *m_emptyState;
};
