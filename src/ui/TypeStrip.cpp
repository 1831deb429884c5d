/*
 * Reduces activities to minutes and a colour, and draws them as a row of capsules. `setActivities`
 * repaints only when that reduced list differs, so an edit to anything else in an activity costs
 * nothing here.
 */
#include "ui/TypeStrip.h"

#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

namespace {

constexpr double gap = 2;
constexpr double narrowest = 2;

}

TypeStrip::TypeStrip(int height, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TypeStrip::setActivities(const QList<Activity> &activities)
{
    QList<Segment> segments;
    for (const Activity &activity : activities)
        segments.append({activity.duration(), StudioStyle::hex(activity[QStringLiteral("type")])});
    if (segments != std::exchange(m_segments, segments))
        update();
}

void TypeStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_segments.isEmpty())
        return Surfaces::fill(painter, rect(), Surfaces::capsule,
                              StudioStyle::faded(StudioStyle::color("undefined"), 0.5));

    double total = 0;
    for (const Segment &segment : std::as_const(m_segments))
        total += segment.minutes;
    // The gaps come off first: 104 pixels with three segments leave 100, of which 30 minutes out
    // of 60 take 50.
    const double available = std::max(width() - gap * double(m_segments.size() - 1), 0.0);
    double left = 0;
    for (const Segment &segment : std::as_const(m_segments)) {
        // The least width can push a long row past the edge, where nothing more would show.
        if (left >= width())
            break;
        // The divisor of at least 1 avoids dividing by zero when no activity has a duration.
        const double length = std::max(available * segment.minutes / std::max(total, 1.0), narrowest);
        Surfaces::fill(painter, QRectF(left, 0, length, height()), Surfaces::capsule, QColor(segment.color));
        left += length + gap;
    }
}
