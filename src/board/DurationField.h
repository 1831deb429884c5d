#pragma once

#include "core/Binding.h"
#include "model/Activity.h"

#include <QWidget>

class NumberField;

/// An activity's minutes and their unit. What is typed is brought within 1 to 100,000 as it is committed.
class DurationField : public QWidget
{
public:
    enum class Look {
        Chip, ///< On a card: a clock, the number and the unit on one fill.
        Cell, ///< In the grid: only the number is on a fill.
    };

    DurationField(const Binding<Activity> &activity, Look look, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] static int unitWidth();
    [[nodiscard]] int numberWidth() const;
    void placeNumber();
    void fitInCell(QRect &frame);

    Look m_look;
    NumberField *m_number;
};
