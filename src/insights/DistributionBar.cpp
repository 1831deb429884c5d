/*
 * Draws the slices as rounded segments side by side, with a legend in a single row underneath. The
 * width decides whether percentages stand beside or below their labels, and the height and the
 * painting both ask percentagesAt(), so they agree. A legend that is still too wide is squeezed
 * rather than wrapped.
 */
#include "insights/DistributionBar.h"

#include "ui/ClampedText.h"
#include "ui/StudioStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int barHeight = 24;
constexpr double segmentGap = 2;
constexpr double narrowestSegment = 2;
constexpr double segmentRadius = 4;
constexpr int entrySpacing = 18;

/// Heavier than the label, or "AIAS 1 48 %" would read as one number.
QFont percentageFont()
{
    return StudioStyle::font(TextStyle::Caption, QFont::DemiBold);
}

}

DistributionBar::DistributionBar(const QString &title, QWidget *parent)
    : DistributionCard(title, parent)
{
}

// With a legend font 15 high, barTop is 16 + 16 + 14 = 46, so the card measures 46 + 24 + (14 +
// 15) + 16 = 115 with percentages beside the labels and 130 with them below. Without slices the
// legend takes no room and the height is 86.
int DistributionBar::heightForWidth(int width) const
{
    const int lines = percentagesAt(width) == Percentages::Beside ? 1 : 2;
    const int legendHeight = slices().isEmpty() ? 0 : spacing + lines * QFontMetrics(legendFont()).height();
    return barTop + barHeight + legendHeight + padding;
}

QList<QPainterPath> DistributionBar::shapes() const
{
    // The gaps are taken off before sharing out the width: three slices in a card 432 wide leave
    // 432 - 32 - 4 = 396, so a slice of one half is 198 long.
    const double available = width() - 2 * padding - segmentGap * double(slices().size() - 1);
    QList<QPainterPath> segments;
    double left = padding;
    for (const LearningSlice &slice : slices()) {
        const double length = std::max(available * share(slice), narrowestSegment);
        // A radius above half the length would not fit: a segment 2 wide gets a radius of 1.
        const double radius = std::min(segmentRadius, length / 2);
        segments.emplace_back().addRoundedRect(left, barTop, length, barHeight, radius, radius);
        left += length + segmentGap;
    }
    return segments;
}

void DistributionBar::paintLegend(QPainter &painter) const
{
    const Percentages place = percentagesAt(width());
    // At most 1, so a short legend is never stretched. For 400 of room and a legend of 500 it is
    // 0.8: an entry of 82 plus 18 of spacing then advances by 80 and leaves 80 - 13 - 2 = 65 for
    // its text. The lower bound of 1 keeps the divisor positive when there are no slices.
    const double squeeze = std::min(double(width() - 2 * padding) / std::max(legendWidth(place), 1), 1.0);
    const QFontMetrics metrics(legendFont());
    const QColor ink = StudioStyle::ink(palette(), Ink::Secondary);
    // The width stays zero because only the position and the height are used.
    QRect line(padding, barTop + barHeight + spacing, 0, metrics.height());
    for (const LearningSlice &slice : slices()) {
        const int pitch = int(squeeze * (entryWidth(slice, place) + entrySpacing));
        const int room = pitch - legendIndent - int(segmentGap);
        const QPoint corner = line.topLeft() + QPoint(legendIndent, 0);
        const QPoint offset = place == Percentages::Beside ? QPoint(metrics.horizontalAdvance(slice.label + ' '), 0)
                                                           : QPoint(0, metrics.height());
        paintDot(painter, line, slice);
        ClampedText(slice.label, legendFont(), room, 1).paint(painter, corner, ink);
        ClampedText(percentage(slice) + " %", percentageFont(), room, 1).paint(painter, corner + offset, ink);
        line.translate(pitch, 0);
    }
}

// Tries the wider arrangement first and falls back to two lines only when the whole row, spacing
// included, exceeds the space between the paddings.
DistributionBar::Percentages DistributionBar::percentagesAt(int width) const
{
    return legendWidth(Percentages::Beside) <= width - 2 * padding ? Percentages::Beside : Percentages::Below;
}

// Each part is measured in the font that paints it. A label of 50 and a figure of 30 need 13 + 80
// = 93 side by side, but 13 + 50 = 63 when stacked.
int DistributionBar::entryWidth(const LearningSlice &slice, Percentages place) const
{
    const int label = QFontMetrics(legendFont()).horizontalAdvance(slice.label + ' ');
    const int figure = QFontMetrics(percentageFont()).horizontalAdvance(percentage(slice) + " %");
    return legendIndent + (place == Percentages::Beside ? label + figure : std::max(label, figure));
}

int DistributionBar::legendWidth(Percentages place) const
{
    // Starts one spacing short, as there is one gap fewer than entries: two entries of 100 give
    // -18 + 118 + 118 = 218.
    int width = -entrySpacing;
    for (const LearningSlice &slice : slices())
        width += entryWidth(slice, place) + entrySpacing;
    return width;
}
