#pragma once

#include "model/Activity.h"

#include <QWidget>

/// One capsule per activity, in the colour of its learning type and as wide as its share of the time.
class TypeStrip : public QWidget
{
public:
    explicit TypeStrip(int height, QWidget *parent = nullptr);

    void setActivities(const QList<Activity> &activities);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Segment
    {
        double minutes;
        QRgb color;

        bool operator==(const Segment &) const = default;
    };

    QList<Segment> m_segments;
};
