/*
 * Draws the slices as rounded sectors of a ring, clockwise from the top, above a legend with one
 * row for each slice. The sectors are built around the origin and then moved to the centre of the
 * card. legendRows() lays out the legend for both the height and the painting, so the measured
 * rows are the painted ones.
 */
#include "insights/DistributionDonut.h"

#include "ui/ClampedText.h"
#include "ui/StudioStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr int minimumCardHeight = 330;
constexpr int spacing = 16;
constexpr int diameter = 160;
constexpr double outerRadius = diameter / 2.0;
constexpr double innerRadius = 0.62 * outerRadius;
constexpr double sectorInset = 1.5;
constexpr double cornerRadius = 4;
constexpr int legendSpacing = 6;
constexpr int percentageWidth = 44;

QRectF circle(double radius)
{
    return {-radius, -radius, 2 * radius, 2 * radius};
}

// The default odd-even fill of a path leaves the inner circle empty, which makes the hole.
QPainterPath wholeRing()
{
    QPainterPath ring;
    ring.addEllipse(circle(outerRadius));
    ring.addEllipse(circle(innerRadius));
    return ring;
}

/// Around the origin; angles are in degrees, clockwise from the top. A thin sector gives up its rounding, then its
/// inset, rather than vanish.
QPainterPath sector(double start, double sweep)
{
    constexpr double thinnest = 0.5;
    // Half the width of the sector at its inner rim, where it is narrowest. A sweep of 90 degrees
    // leaves about 35, so inset and corner keep their full 1.5 and 4. At 6 degrees it is 2.6: the
    // inset stays 1.5 and the corner drops to 1.1. At 2 degrees it is 0.87, for an inset of 0.37
    // and a corner of 0.5. The cap at 180 matters because the sine falls again beyond it.
    const double room = innerRadius * std::sin(qDegreesToRadians(std::min(sweep, 180.0)) / 2);
    const double inset = std::clamp(room - thinnest, 0.0, sectorInset);
    const double corner = std::clamp(room - inset, 0.0, cornerRadius);

    // Each corner is an arc of a small circle that touches both a side of the sector and one of its rims.
    const auto offsetAt = [&](double radius) { return qRadiansToDegrees(std::asin((inset + corner) / radius)); };
    const auto cornerAt = [&](double radius, double angle) {
        return circle(corner).translated(QLineF::fromPolar(radius, angle).p2());
    };
    // The corner circles are centred on these two radii, 76 and 53.6 at full rounding. Their
    // centres lie 1.5 + 4 = 5.5 away from the side, which is an angle of about 4.2 degrees on the
    // outer radius and 5.9 on the inner one.
    const double outer = outerRadius - corner;
    const double inner = innerRadius + corner;
    const double outerOffset = offsetAt(outer);
    const double innerOffset = offsetAt(inner);
    const double from = 90 - start; // Qt counts anticlockwise from the right.
    const double to = from - sweep;

    QPainterPath path;
    // The outline runs clockwise along the outer rim, round the two corners of the far side, back
    // along the inner rim and round the two corners of the near side, ending where it began.
    // Negative sweeps are clockwise in Qt. arcTo() joins each arc to the previous one with a line,
    // which draws the straight sides, so the order of the calls matters.
    path.arcMoveTo(circle(outerRadius), from - outerOffset);
    path.arcTo(circle(outerRadius), from - outerOffset, 2 * outerOffset - sweep);
    path.arcTo(cornerAt(outer, to + outerOffset), to + outerOffset, -90 - outerOffset);
    path.arcTo(cornerAt(inner, to + innerOffset), to - 90, innerOffset - 90);
    path.arcTo(circle(innerRadius), to + innerOffset, sweep - 2 * innerOffset);
    path.arcTo(cornerAt(inner, from - innerOffset), from - innerOffset + 180, innerOffset - 90);
    path.arcTo(cornerAt(outer, from - outerOffset), from + 90, -90 - outerOffset);
    path.closeSubpath();
    return path;
}

}

// One row as laid out: the area spans the full width between the paddings and is as high as its
// label, which may take two lines.
struct DistributionDonut::LegendRow
{
    LearningSlice slice;
    ClampedText label;
    QRect area;
};

DistributionDonut::DistributionDonut(const QString &title, QWidget *parent)
    : DistributionCard(title, parent)
{
}

int DistributionDonut::heightForWidth(int width) const
{
    const QList<LegendRow> rows = legendRows(width);
    // bottom() of a QRect is the last row inside it, hence the 1. The legend starts at 16 + 16 +
    // 16 + 160 + 16 = 224, so a single row 15 high would need 255 and the card keeps its minimum
    // of 330.
    return std::max(rows.isEmpty() ? 0 : rows.last().area.bottom() + 1 + padding, minimumCardHeight);
}

QList<QPainterPath> DistributionDonut::shapes() const
{
    const QPointF centre(width() / 2.0, padding + titleHeight + spacing + outerRadius);
    QList<QPainterPath> sectors;
    double start = 0;
    for (const LearningSlice &slice : slices()) {
        const double sweep = 360 * slice.minutes / totalMinutes();
        // A lone slice gets the closed ring, since a sector of 360 degrees would still show a cut
        // where its two inset sides meet.
        sectors.append((slices().size() == 1 ? wholeRing() : sector(start, sweep)).translated(centre));
        // Each sector starts where the last one ended: 30 and 90 minutes give sweeps of 90 and 270
        // degrees, the second starting at 90.
        start += sweep;
    }
    return sectors;
}

void DistributionDonut::paintLegend(QPainter &painter) const
{
    const QColor ink = StudioStyle::ink(palette(), Ink::Secondary);
    for (const auto &[slice, label, area] : legendRows(width())) {
        paintDot(painter, area, slice);
        label.paint(painter, area.topLeft() + QPoint(legendIndent, 0), ink);
        // Aligned to the right edge and centred in height, so the figures form a column whatever
        // the length of the labels.
        painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, percentage(slice) + " %");
    }
}

QList<DistributionDonut::LegendRow> DistributionDonut::legendRows(int width) const
{
    constexpr int labelLines = 2;
    const int rowWidth = width - 2 * padding;
    int top = padding + titleHeight + spacing + diameter + spacing;
    QList<LegendRow> rows;
    for (const LearningSlice &slice : slices()) {
        // Keeps room for the dot and the percentage: in a card 300 wide, the row has 268 and the
        // label 268 - 13 - 44 = 211.
        const ClampedText label(slice.label, legendFont(), rowWidth - legendIndent - percentageWidth, labelLines);
        rows.append({slice, label, QRect(padding, top, rowWidth, label.height())});
        // Advances by the label's real height, so a label of two lines pushes the following rows
        // down.
        top += label.height() + legendSpacing;
    }
    return rows;
}
