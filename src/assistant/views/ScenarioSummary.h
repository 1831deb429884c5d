#pragma once

#include "model/Scenario.h"
#include "ui/ReadingArea.h"

/// A scenario to read through, in plain text: its moments, their activities, and on request all of its JSON.
class ScenarioSummary : public ReadingArea
{
    Q_OBJECT

public:
    /// Its ring follows the corners of what holds it.
    ScenarioSummary(const QString &title, int ringRadius, QWidget *parent = nullptr);

    void setScenario(const Scenario &scenario);
};
