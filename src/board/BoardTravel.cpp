/*
 * Animates a share that falls from 1 to 0 and multiplies the lag of each widget by it. depart
 * records the lags, geometry applies what remains of them to a given frame, and arrive clears
 * them.
 */
#include "board/BoardTravel.h"

#include <QGraphicsOpacityEffect>

BoardTravel::BoardTravel(QObject *parent)
    : QVariantAnimation(parent)
{
    setStartValue(1.0);
    setEndValue(0.0);
    setEasingCurve(QEasingCurve::OutQuart);
    connect(this, &QVariantAnimation::finished, this, &BoardTravel::arrive);
}

void BoardTravel::depart(const QHash<const QWidget *, QRect> &origins, int milliseconds)
{
    for (const auto &[widget, from] : origins.asKeyValueRange()) {
        const QRect to = widget->geometry();
        // Positive lags left and right widen the widget. One that moves from x 100 to 300 at the
        // same width has 200 and -200, which cancel out in its size.
        m_lags.insert(widget, {to.left() - from.left(), to.top() - from.top(), from.right() - to.right(),
                               from.bottom() - to.bottom()});
    }
    setDuration(milliseconds);
    start();
}

void BoardTravel::arrive()
{
    // stop does not emit finished, so this does not call itself.
    stop();
    m_lags.clear();
}

QRect BoardTravel::geometry(const QWidget *widget, const QRect &frame) const
{
    const QMargins lag = m_lags.value(widget);
    const double remaining = currentValue().toDouble();
    // Position and size are rounded apart, or a card that only moves would tremble by a pixel.
    return {frame.topLeft() - QPoint(lag.left(), lag.top()) * remaining,
            frame.size() + QSize(lag.left() + lag.right(), lag.top() + lag.bottom()) * remaining};
}

void BoardTravel::fadeIn(QWidget *widget)
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    connect(this, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant &remaining) { effect->setOpacity(std::pow(1 - remaining.toDouble(), 3)); });
    // Starting changes the state too, so fadeIn has to follow depart, or the effect goes at once.
    connect(this, &QVariantAnimation::stateChanged, effect, &QObject::deleteLater);
}
