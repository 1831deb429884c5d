/*
 * Shows one timeline card for each moment, below a header with the button that configures the
 * lanes. Each change of the scenario passes through showScenario(), which first matches the cards
 * to the moments and then refills them all. A click on a block is passed on as the id of its
 * moment.
 */
#include "insights/ChronologyView.h"

#include "insights/MomentTimeline.h"
#include "insights/TimelineConfiguration.h"
#include "ui/EmptyState.h"
#include "ui/Label.h"
#include "ui/StudioButton.h"
#include "ui/TabOrder.h"

namespace {

constexpr int spacing = 28;

}

ChronologyView::ChronologyView(const Binding<Scenario> &scenario, QWidget *parent)
    : ScrollingPage(chartsWidth, spacing, parent)
    , m_configure(new StudioButton({"Configurer les lignes", "settings"}))
    , m_emptyState(
          new EmptyState("Aucune activité", "chronology", "Ajoutez des activités pour afficher leur chronologie."))
    , m_cardColumn(new QVBoxLayout)
    , m_cards(m_cardColumn)
{
    setAccessibleName("Chronologie des activités");
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new SectionTitle(accessibleName()), 1);
    header->addWidget(m_configure);
    column()->addLayout(header);
    column()->addWidget(m_emptyState);
    column()->addLayout(m_cardColumn);

    connect(m_configure, &QAbstractButton::clicked, this,
            [this, scenario] { (new TimelineConfiguration(scenario, this))->open(); });
    scenario.observe(this, [this](const Scenario &shown) { showScenario(shown); });
}

MomentTimeline *ChronologyView::makeCard(const QString &id)
{
    // The card starts without content, which showScenario() supplies. Capturing the id rather than
    // an index keeps the signal right when moments change places.
    auto *card = new MomentTimeline;
    connect(card, &MomentTimeline::blockChosen, this, [this, id] { emit momentSelected(id); });
    return card;
}

void ChronologyView::showScenario(const Scenario &scenario)
{
    // The ids follow the order of the moments, and the cards are later read by the same index.
    // Reconciling must therefore come before the loop that fills them.
    const QList<Moment> moments = scenario.moments();
    QStringList ids;
    for (const Moment &moment : moments)
        ids.append(moment.id());
    if (m_cards.reconcile(ids, [this](const QString &id) { return makeCard(id); }))
        TabOrder::chain(m_configure, {m_cards.rows().begin(), m_cards.rows().end()});

    const QList<TimelineLane> lanes = TimelineLanes::shown(scenario);
    // Runs even when the ids have not changed, since the activities or the lanes may have.
    for (qsizetype index = 0; index < moments.size(); ++index)
        m_cards.rows()[index]->setContent(moments[index], lanes);
    // Counts activities, not moments: three moments without any activity give three cards and this
    // message as well.
    m_emptyState->setVisible(scenario.activityCount() == 0);
}
