/*
 * Sets a spinner beside a label that takes the remaining width; whoever owns the row shows or
 * hides it as the wait begins and ends.
 */
#pragma once

#include "ui/Label.h"
#include "ui/Spinner.h"

#include <QBoxLayout>

/// A spinner, and what is being waited for.
class ProgressRow : public QWidget
{
public:
    ProgressRow(const QString &text, TextStyle style)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 0, 0, 0);
        row->setSpacing(8);
        row->addWidget(new Spinner(14));
        row->addWidget(new Label(text, style, Ink::Secondary), 1);
    }
};
