#pragma once

#include "core/Binding.h"

#include <QLineEdit>

/// One line of a setting, written at every key stroke: an address, a name, or a secret with `setEchoMode`.
class LineField : public QLineEdit
{
    Q_OBJECT

public:
    /// The label is only read out to assistive tools.
    LineField(const QString &label, const Binding<QString> &text, QWidget *parent = nullptr);
};
