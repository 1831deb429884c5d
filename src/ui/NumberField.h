#pragma once

#include "core/Binding.h"

#include <QLineEdit>

/// A decimal number, written once, within its limits, when the teacher presses Return or leaves the field.
/// What is no number is dropped. A stored value outside the limits is shown as it is, and left alone.
class NumberField : public QLineEdit
{
    Q_OBJECT

public:
    /// The label is only read out to assistive tools.
    NumberField(const QString &label, const Binding<double> &value, double minimum, double maximum,
                QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void commit();
    void showValue();

    Binding<double> m_value;
    double m_minimum;
    double m_maximum;
};
