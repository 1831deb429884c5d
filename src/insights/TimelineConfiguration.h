#pragma once

#include "core/Binding.h"
#include "model/Scenario.h"
#include "ui/Sheet.h"

/// Where the teacher switches the lanes of the timeline on and off, one dimension at a time.
class TimelineConfiguration : public Sheet
{
    Q_OBJECT

public:
    TimelineConfiguration(const Binding<Scenario> &scenario, QWidget *opener);
};
