#pragma once

#include "insights/LearningOutcomes.h"

#include <QWidget>

/// One outcome of the list: its verb as a badge, its statement, and the button that removes it.
class OutcomeRow : public QWidget
{
    Q_OBJECT

public:
    explicit OutcomeRow(const Binding<Outcome> &outcome, QWidget *parent = nullptr);

signals:
    void editRequested();
    void removalRequested();
};
