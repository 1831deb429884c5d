/*
 * Paints a drag above the layer, as a sibling of it that lets mouse events through. Construction
 * takes a picture of the card, track() then moves the picture, the home and the line, and settle()
 * runs the lift from 1 down to 0 before the overlay deletes itself. Home and line are kept in the
 * layer's coordinates and shifted by its position at each use, so they follow a scroll, whereas
 * the lifted card is placed in the view's coordinates.
 */
#include "board/drag/DragOverlay.h"

#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QPainter>
#include <QVariantAnimation>

using namespace StudioStyle;

namespace {

constexpr Surfaces::Shadow liftedShadow{0.22, 14, 6};
constexpr double liftedOpacity = 0.92;
constexpr double veilOpacity = 0.8;
constexpr double lineOpacityOverCard = 0.3;

// The filled shape serves as a mask: SourceIn keeps the picture only where the shape has been
// painted. The pixel ratio is set before painting so that coordinates are logical ones.
QPixmap withRoundedCorners(const QPixmap &source, int radius)
{
    QPixmap rounded(source.size());
    rounded.setDevicePixelRatio(source.devicePixelRatio());
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    Surfaces::fill(painter, QRectF({}, source.deviceIndependentSize()), radius, QColor(Qt::black));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawPixmap(0, 0, source);
    return rounded;
}

}

// The view, in the layer's coordinates, grown by its own size on each side. A view 600 high over a
// layer at y = -1000 keeps what lies between 400 and 2200.
QRect DragOverlay::partInReach(const QWidget *layer, const QRect &frame)
{
    const QRect view = layer->parentWidget()->rect().translated(-layer->pos());
    return frame & view.adjusted(-view.width(), -view.height(), view.width(), view.height());
}

// The layer is read at each paint, so it must outlive the overlay.
DragOverlay::DragOverlay(QWidget *layer, const QRect &frame, int radius)
    : QWidget(layer->parentWidget())
    , m_layer(layer)
    , m_radius(radius)
    , m_start(frame.translated(layer->pos()))
    , m_home(frame)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parentWidget()->rect());
    // Relative to the card's corner, since the picture may begin far below the top of a tall card.
    m_pictured = partInReach(layer, frame).translated(-frame.topLeft());
    m_picture = withRoundedCorners(layer->grab(m_pictured.translated(frame.topLeft())), radius);
    show();
}

void DragOverlay::track(QPoint translation, const QRect &home, const QRectF &line)
{
    m_translation = translation;
    m_home = home;
    m_line = line;
    repaintChanges();
}

void DragOverlay::settle(const QRect &home, int milliseconds)
{
    track(m_translation, home, {});
    auto *descent = new QVariantAnimation(this);
    descent->setStartValue(1.0);
    descent->setEndValue(0.0);
    descent->setDuration(milliseconds);
    descent->setEasingCurve(QEasingCurve::OutQuart);
    connect(descent, &QVariantAnimation::valueChanged, this, [this](const QVariant &lift) {
        m_lift = lift.toDouble();
        repaintChanges();
    });
    connect(descent, &QVariantAnimation::finished, this, &QObject::deleteLater);
    descent->start();
}

void DragOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect home = Surfaces::trimmed(m_home.translated(m_layer->pos()), rect());
    Surfaces::fill(painter, home, m_radius, faded(canvas(palette()), veilOpacity));
    paintLine(painter, 1);

    // The shadow and the outline fade out with the lift, while the picture goes from 0.92 to fully
    // opaque, to match the real card when the overlay disappears.
    painter.setOpacity(m_lift);
    Surfaces::paintShadow(painter, liftedFrame(), m_radius, liftedShadow);
    painter.setOpacity(std::lerp(1.0, liftedOpacity, m_lift));
    painter.drawPixmap(liftedFrame().topLeft(), m_picture);
    painter.setOpacity(m_lift);
    Surfaces::stroke(painter, liftedFrame(), m_radius, primary(palette(), 0.14));

    // The card is seldom far from the line, which has to show through it.
    paintLine(painter, lineOpacityOverCard);
}

void DragOverlay::paintLine(QPainter &painter, double opacity) const
{
    painter.setOpacity(opacity);
    if (!m_line.isNull())
        Surfaces::fill(painter, m_line.translated(m_layer->pos()), Surfaces::capsule, accent(palette()));
}

void DragOverlay::repaintChanges()
{
    // Clipped to the view, so that marks moving out of sight cause no repaint. A null line adds
    // nothing.
    const QRegion marks = QRegion(m_home.translated(m_layer->pos()) & rect())
                          + (m_line.toAlignedRect().translated(m_layer->pos()) & rect());
    const QRect lifted = liftedShadow.bounds(liftedFrame());
    // The exchange returns the area painted last time, which has to be repainted too or the old
    // marks would stay.
    if (marks != m_paintedMarks)
        update(marks + std::exchange(m_paintedMarks, marks));
    update(QRegion(lifted) + std::exchange(m_paintedCard, lifted));
}

// At lift 1 the home cancels out and the card follows the pointer alone; at 0 it lies on its home.
// With the home at y = 100 and the drag at 300, a lift of 0.25 gives 150.
QRect DragOverlay::liftedFrame() const
{
    const QPoint landed = m_home.topLeft() + m_layer->pos();
    return m_pictured.translated(landed + (m_start.topLeft() + m_translation - landed) * m_lift);
}
