#pragma once

#include "core/Binding.h"
#include "insights/ScrollingPage.h"
#include "model/Scenario.h"
#include "ui/KeyedRows.h"

class MomentTimeline;
class QAbstractButton;

/// The pane that draws each moment as a timeline of its own, in the lanes that the scenario stores.
class ChronologyView : public ScrollingPage
{
    Q_OBJECT

public:
    explicit ChronologyView(const Binding<Scenario> &scenario, QWidget *parent = nullptr);

signals:
    /// The teacher chose one of this moment's blocks.
    void momentSelected(const QString &id);

private:
    [[nodiscard]] MomentTimeline *makeCard(const QString &id);
    void showScenario(const Scenario &scenario);

    QAbstractButton *m_configure;
    QWidget *m_emptyState;
    QVBoxLayout *m_cardColumn;
    KeyedRows<QString, MomentTimeline> m_cards;
};
