/*
 * Builds the analysis pane once, then refills it whenever the scenario binding reports a scenario.
 * The constructor lays out the header, the empty state, the warning and the charts before it
 * observes the scenario, and showScenario() then only updates widgets that exist. Charts over a
 * vocabulary are kept in one list beside their field, so a refresh walks that list; the AIAS chart
 * has a member and a statistics call of its own.
 */
#include "insights/LearningAnalysis.h"

#include "core/FrenchNumber.h"
#include "insights/DistributionBar.h"
#include "insights/DistributionDonut.h"
#include "ui/AdaptiveGrid.h"
#include "ui/EmptyState.h"
#include "ui/Label.h"

#include <QBoxLayout>

namespace {

constexpr int spacing = 32;
constexpr int narrowestDonut = 250;
constexpr int donutSpacing = 18;

bool lacksTeachingMode(const Activity &activity)
{
    return activity[QStringLiteral("teachingMode")] == u"undefined";
}

}

LearningAnalysis::LearningAnalysis(const Binding<Scenario> &scenario, QWidget *parent)
    : ScrollingPage(chartsWidth, spacing, parent)
    , m_duration(new Label({}, TextStyle::Body, Ink::Secondary))
    , m_emptyState(new EmptyState("Rien à analyser", "analysis",
                                  "Ajoutez des activités pour analyser l’expérience d’apprentissage."))
    , m_warning(new Label("Certaines activités n’ont pas encore de mode d’enseignement défini.", TextStyle::Callout,
                          Ink::Secondary))
    , m_aiasChart(new DistributionBar("AIAS · Répartition pondérée par la durée"))
{
    // Set before addHeader(), which takes the visible title from it.
    setAccessibleName("Expérience d’apprentissage");
    column()->setContentsMargins(0, 4, 0, 8); // The title stands where that of the timeline does.
    addHeader();
    column()->addWidget(m_emptyState);
    m_warning->setWordWrap(true);
    m_warning->setIcon("info");
    column()->addWidget(m_warning);
    addCharts();
    // Stays last: showScenario() walks the list that addCharts() fills, and a chart added later
    // would have no slices until the next change.
    scenario.observe(this, [this](const Scenario &shown) { showScenario(shown); });
}

void LearningAnalysis::addHeader()
{
    m_duration->setIcon("clock");
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new SectionTitle(accessibleName()), 1);
    header->addWidget(m_duration);
    column()->addLayout(header);
}

void LearningAnalysis::addCharts()
{
    auto *donuts = new AdaptiveGrid(narrowestDonut, donutSpacing);
    column()->addLayout(donuts);
    donuts->addWidget(pie("Type d’apprentissage", {"type", Pedagogy::types()}));
    donuts->addWidget(pie("Modalité", {"locationMode", Pedagogy::locations()}));
    donuts->addWidget(pie("Enseignement", {"teachingMode", Pedagogy::teaching()}));
    donuts->addWidget(pie("Rythme", {"syncMode", Pedagogy::rhythms()}));
    donuts->addWidget(pie("Évaluation", {"evaluationMode", Pedagogy::evaluations()}));

    auto *groups = new DistributionBar("Groupe");
    // A bar rather than a donut, but in the same list, so showScenario() refills it with the
    // others.
    m_fieldCharts.append({groups, {"groupMode", Pedagogy::groups()}});
    column()->addWidget(groups);
    column()->addWidget(m_aiasChart);
}

// The donut is made without a parent, so the caller has to place it in a layout.
DistributionCard *LearningAnalysis::pie(const QString &title, const ChoiceField &field)
{
    return m_fieldCharts.emplace_back(new DistributionDonut(title), field).first;
}

void LearningAnalysis::showScenario(const Scenario &scenario)
{
    const QList<Activity> activities = scenario.activities();
    m_duration->setText(FrenchNumber::minutes(scenario.duration()));
    m_emptyState->setVisible(activities.isEmpty());
    // False for an empty list, so the warning never stands beside the empty state.
    m_warning->setVisible(std::ranges::any_of(activities, lacksTeachingMode));
    for (const auto &[chart, field] : std::as_const(m_fieldCharts)) {
        chart->setSlices(LearningStatistics::slices(scenario, field.key, field.choices));
        chart->setHidden(activities.isEmpty());
    }
    m_aiasChart->setSlices(LearningStatistics::aias(scenario));
    m_aiasChart->setHidden(activities.isEmpty());
}
