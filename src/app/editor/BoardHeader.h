#pragma once

#include "core/Binding.h"
#include "model/Scenario.h"

#include <QWidget>

class QBoxLayout;

/// Above the board: the scenario's title, edited in place, its figures and its strip of learning types.
class BoardHeader : public QWidget
{
    Q_OBJECT

public:
    BoardHeader(const Binding<Scenario> &scenario, const Binding<bool> &readOnly, QWidget *parent = nullptr);

private:
    void addTitle(const Binding<QString> &name, const Binding<bool> &readOnly);
    void addFigures(const Binding<Scenario> &scenario);

    QBoxLayout *m_column;
};
