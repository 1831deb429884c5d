/*
 * Walks through a moment's activities in order, adding up their minutes, and places a block in
 * each lane whose value an activity holds. The text of a block is derived on demand from the
 * activity it carries.
 */
#include "insights/TimelineBlock.h"

#include "core/FrenchNumber.h"
#include "core/Unicode.h"

QList<TimelineBlock> TimelineBlock::of(const Moment &moment, const QList<TimelineLane> &lanes)
{
    // At least 1, so that an empty moment never divides by zero.
    const double total = std::max(moment.duration(), 1.0);
    QList<TimelineBlock> blocks;
    double elapsed = 0;
    for (const Activity &activity : moment.activities()) {
        const double minutes = activity.duration();
        if (minutes <= 0)
            continue;
        for (qsizetype lane = 0; lane < lanes.size(); ++lane) {
            if (Unicode::equal(activity[lanes[lane].key], lanes[lane].value))
                blocks.append({activity, lane, elapsed / total, minutes / total});
        }
        // Time advances even when no lane matched, which leaves a gap. After 15 of 60 minutes, the
        // next block starts at 0.25.
        elapsed += minutes;
    }
    return blocks;
}

QString TimelineBlock::typeLabel() const
{
    return Pedagogy::label(activity["type"], Pedagogy::types());
}

QString TimelineBlock::face() const
{
    constexpr qsizetype abbreviationLength = 3;
    return Unicode::prefix(typeLabel(), abbreviationLength).toUpper() + ' ' + FrenchNumber::format(activity.duration())
           + 'm';
}
