/*
 * Draws the widget from a picture of itself, enlarged about its middle over a shadow, in step with
 * a Fade. The event filter turns that on and off as the pointer enters and leaves.
 */
#include "ui/HoverLift.h"

#include "ui/Surfaces.h"

#include <QEvent>
#include <QWidget>

namespace {

constexpr Surfaces::Shadow shadow{.opacity = 0.12, .blur = 16, .drop = 8};
constexpr double growth = 0.012;

}

HoverLift::HoverLift(QWidget *widget, int radius)
    : m_widget(widget)
    , m_radius(radius)
    , m_lift(widget, 280)
{
    widget->setGraphicsEffect(this);
    widget->installEventFilter(this);
}

QRectF HoverLift::boundingRectFor(const QRectF &rect) const
{
    return shadow.bounds(rect.toAlignedRect());
}

void HoverLift::draw(QPainter *painter)
{
    const double lift = m_lift.value();
    // At rest the widget is drawn directly, without the detour through a scaled picture.
    if (lift == 0)
        return drawSource(painter);

    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
    const QPointF center = QRectF(m_widget->rect()).center();
    painter->save();
    painter->setOpacity(lift);
    Surfaces::paintShadow(*painter, m_widget->rect(), m_radius, shadow);
    painter->setOpacity(1);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(center);
    painter->scale(1 + growth * lift, 1 + growth * lift);
    // The origin is now the middle, hence the subtraction. At full lift a widget 200 wide grows by
    // 2.4, half of it on each side.
    painter->drawPixmap(offset - center, picture);
    painter->restore();
}

bool HoverLift::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        m_lift.setOn(event->type() == QEvent::Enter);
    return false;
}
