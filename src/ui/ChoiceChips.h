#pragma once

#include "core/Binding.h"
#include "model/Pedagogy.h"

#include <QWidget>

/// A filter that shows all of its choices at once: capsules that wrap onto as many rows as they need, of which
/// the selected one is filled. None is while the bound value is not among them.
class ChoiceChips : public QWidget
{
    Q_OBJECT

public:
    /// The title is only read out to assistive tools.
    ChoiceChips(const QString &title, const QList<Choice> &choices, const Binding<QString> &selection,
                QWidget *parent = nullptr);
};
