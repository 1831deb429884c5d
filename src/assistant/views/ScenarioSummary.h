#pragma once

#include "model/Scenario.h"

#include <QScrollArea>

/// A scenario to read through, in plain text: its moments, their activities, and on request all of its JSON.
class ScenarioSummary : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScenarioSummary(const QString &title, QWidget *parent = nullptr);

    void setScenario(const Scenario &scenario);
};
