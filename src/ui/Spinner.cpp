/*
 * Paints a faint circle with an accent arc over it, whose start angle is the value of an endless
 * animation. Each new value asks for a repaint, which reads it.
 */
#include "ui/Spinner.h"

#include "ui/StudioStyle.h"

namespace {

/// QPainter counts sixteenths of a degree.
constexpr int fullTurn = 360 * 16;
constexpr int turnMilliseconds = 900;
constexpr double lineWidth = 2;

}

Spinner::Spinner(int side, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(side, side);
    // Angles grow anticlockwise in QPainter, so counting down turns the arc clockwise; a full turn
    // and 0 are the same place, so the loop shows no jump.
    m_turn.setStartValue(fullTurn);
    m_turn.setEndValue(0);
    m_turn.setDuration(turnMilliseconds);
    m_turn.setLoopCount(-1);
    connect(&m_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void Spinner::showEvent(QShowEvent *)
{
    m_turn.start();
}

void Spinner::hideEvent(QHideEvent *)
{
    m_turn.stop();
}

void Spinner::paintEvent(QPaintEvent *)
{
    // The pen straddles the outline, which must lie inside the widget to be drawn whole.
    const QRectF circle = QRectF(rect()).adjusted(lineWidth, lineWidth, -lineWidth, -lineWidth);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(StudioStyle::primary(palette(), 0.12), lineWidth));
    painter.drawEllipse(circle);
    painter.setPen(QPen(StudioStyle::ink(palette(), Ink::Accent), lineWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(circle, m_turn.currentValue().toInt(), fullTurn / 3);
}
