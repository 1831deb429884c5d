/*
 * Holds the slices and does what the charts share: the title, the coloured shapes, the spoken
 * description, the tooltip and the focus ring. Subclasses supply the shapes and the legend. The
 * same shapes serve for painting and for finding the slice under the pointer, so both always
 * match. New slices renew the description, the geometry and the picture together.
 */
#include "insights/DistributionCard.h"

#include "core/FrenchNumber.h"
#include "insights/ScrollingPage.h"
#include "ui/ClampedText.h"
#include "ui/PlainText.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/Theme.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

DistributionCard::DistributionCard(const QString &title, QWidget *parent)
    : StudioCard(ScrollingPage::cardRadius, Elevation::Shadowed, parent)
    , m_title(title)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Makes layouts ask heightForWidth(), since the legend's height depends on the width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::TabFocus);
    describe();
}

void DistributionCard::setSlices(const QList<LearningSlice> &slices)
{
    // Equal slices stop here, which spares a new layout and a repaint.
    if (slices == m_slices)
        return;
    m_slices = slices;
    // Must follow the assignment, because the description is built from m_slices.
    describe();
    updateGeometry();
    update();
}

QSize DistributionCard::sizeHint() const
{
    return {width(), heightForWidth(width())};
}

double DistributionCard::share(const LearningSlice &slice) const
{
    // The lower bound also avoids dividing zero by zero when no slice has any minutes. For 30
    // minutes of 120 the share is 0.25.
    return slice.minutes / std::max(totalMinutes(), 1.0);
}

QString DistributionCard::percentage(const LearningSlice &slice) const
{
    return FrenchNumber::format(share(slice) * 100, 0);
}

double DistributionCard::totalMinutes() const
{
    double total = 0;
    for (const LearningSlice &slice : m_slices)
        total += slice.minutes;
    return total;
}

QFont DistributionCard::legendFont()
{
    return StudioStyle::font(TextStyle::Caption);
}

void DistributionCard::paintDot(QPainter &painter, const QRect &entry, const LearningSlice &slice)
{
    // Centred on the height of the entry: in one 16 high, the dot starts 4 below the top. Beside a
    // label of two lines it sits halfway down both.
    constexpr double side = 8;
    Surfaces::fill(painter, QRectF(entry.left(), entry.top() + (entry.height() - side) / 2, side, side),
                   Surfaces::capsule, QColor(slice.color));
}

bool DistributionCard::event(QEvent *event)
{
    // Tooltip events are fully handled here and go no further; all others keep the behaviour of
    // the base class.
    if (event->type() != QEvent::ToolTip)
        return StudioCard::event(event);
    showToolTip(*static_cast<QHelpEvent *>(event));
    return true;
}

void DistributionCard::paintEvent(QPaintEvent *event)
{
    StudioCard::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ClampedText(m_title, StudioStyle::font(TextStyle::Headline), width() - 2 * padding, 1)
        .paint(painter, {padding, padding}, StudioStyle::primary(palette()));
    // Shapes and slices are paired by position alone, so shapes() must return exactly one path for
    // each slice, in the same order. The tooltip relies on this too.
    for (qsizetype index = 0; const QPainterPath &shape : shapes())
        painter.fillPath(shape, QColor(m_slices[index++].color));
    paintLegend(painter);
    // Painted last, so that neither the chart nor the legend covers it.
    Surfaces::paintFocusRing(painter, rect(), ScrollingPage::cardRadius, palette(), Theme::showsFocus(this));
}

// Gives text such as "Titre : A, 25 %, B, 75 %". It uses percentage(), so the spoken figures are
// those of the legend.
void DistributionCard::describe()
{
    QStringList items;
    for (const LearningSlice &slice : std::as_const(m_slices))
        items.append(slice.label + ", " + percentage(slice) + " %");
    setAccessibleName(m_title + " : " + items.join(", "));
}

void DistributionCard::showToolTip(const QHelpEvent &event)
{
    for (qsizetype index = 0; const QPainterPath &shape : shapes()) {
        const LearningSlice &slice = m_slices.at(index++);
        if (shape.contains(QPointF(event.pos())))
            return PlainText::showToolTip(event.globalPos(), slice.label + " : " + FrenchNumber::minutes(slice.minutes),
                                          this, shape.boundingRect().toAlignedRect());
    }
    // Reached when the pointer is on no shape, for instance over the title, the legend or a gap.
    QToolTip::hideText();
}
