#pragma once

#include "core/Binding.h"
#include "ui/ActionLabel.h"

#include <QWidget>

/// A row of choices of which one is selected, or none while the bound value is not among them.
class SegmentedControl : public QWidget
{
    Q_OBJECT

public:
    struct Segment
    {
        QString id;
        ActionLabel label;
        QString toolTip;
    };
    enum class Look { Regular, Small, IconsOnly };

    /// The title is only read out to assistive tools.
    SegmentedControl(const QString &title, const QList<Segment> &segments, const Binding<QString> &selection,
                     Look look = Look::Regular, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
