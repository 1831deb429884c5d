/*
 * Holds a flag and, once that has changed on screen, an animation whose steps repaint the widget.
 */
#include "ui/Fade.h"

#include <QWidget>

Fade::Fade(QWidget *widget, int milliseconds)
    : m_widget(widget)
    , m_milliseconds(milliseconds)
{
}

void Fade::setOn(bool on)
{
    if (on == m_on)
        return;
    // Must be read before the flag and the animation change: turned off at 0.6, the value eases
    // from 0.6 to 0 without a jump.
    const double from = value();
    m_on = on;
    m_animation.reset();
    if (!m_widget->isVisible())
        return;
    m_animation = std::make_unique<QVariantAnimation>();
    m_animation->setDuration(m_milliseconds);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->setStartValue(from);
    m_animation->setEndValue(double(on));
    QObject::connect(m_animation.get(), &QVariantAnimation::valueChanged, m_widget, qOverload<>(&QWidget::update));
    m_animation->start();
}

double Fade::value() const
{
    // A finished animation is kept and goes on giving its end value.
    return m_animation ? m_animation->currentValue().toDouble() : double(m_on);
}
