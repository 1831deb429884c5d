#pragma once

#include "core/Binding.h"
#include "insights/ScrollingPage.h"
#include "model/Pedagogy.h"
#include "model/Scenario.h"

class DistributionCard;
class Label;

/// The pane that shows how a scenario's time is spread over each vocabulary. It only reads.
class LearningAnalysis : public ScrollingPage
{
    Q_OBJECT

public:
    explicit LearningAnalysis(const Binding<Scenario> &scenario, QWidget *parent = nullptr);

private:
    void addHeader();
    void addCharts();
    [[nodiscard]] DistributionCard *pie(const QString &title, const ChoiceField &field);
    void showScenario(const Scenario &scenario);

    Label *m_duration;
    QWidget *m_emptyState;
    Label *m_warning;
    QList<QPair<DistributionCard *, ChoiceField>> m_fieldCharts;
    DistributionCard *m_aiasChart;
};
