/*
 * Draws a titled row with a sliding switch that follows a binding. A click arrives in
 * `nextCheckState`, which only writes to the binding; the observer set up in the constructor then
 * updates the checked state and starts the knob moving. `paintFace` reads the animated position,
 * so knob and colour travel together.
 */
#include "ui/Switch.h"

#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

using namespace StudioStyle;

namespace {

constexpr QSize trackSize(34, 20);
constexpr int rowHeight = 32;
constexpr int margin = 6;
constexpr int gap = 12;

}

Switch::Switch(const QString &title, const Binding<bool> &isOn, QWidget *parent)
    : HoverButton(parent)
    , m_isOn(isOn)
    , m_position(this, 150)
{
    setTitle(title);
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    isOn.observe(this, [this](bool on) {
        setChecked(on);
        m_position.setOn(on);
    });
}

QSize Switch::sizeHint() const
{
    return minimumSizeHint() + QSize(fontMetrics().horizontalAdvance(title()) + 1, 0);
}

QSize Switch::minimumSizeHint() const
{
    // The title has no share in the minimum of 58 pixels: when space is short it is elided.
    return {2 * margin + gap + trackSize.width(), rowHeight};
}

void Switch::nextCheckState()
{
    // The checked state is left alone here, so a refused write has nothing to undo.
    m_isOn.set(!isChecked());
}

void Switch::paintFace(QPainter &painter)
{
    const QRectF track(QPointF(width() - margin - trackSize.width(), (height() - trackSize.height()) / 2.0), trackSize);
    const double position = m_position.value();
    const double knob = track.height() - 4;
    const QRect text = rect().adjusted(margin, 0, -margin - gap - trackSize.width(), 0);

    Surfaces::fill(painter, rect(), cornerRadius(), primary(palette(), 0.04 * hover()));
    Surfaces::fill(painter, track, Surfaces::capsule, primary(palette(), 0.18));
    Surfaces::fill(painter, track, Surfaces::capsule, faded(accent(palette()), position));
    // The knob is 16 pixels wide and travels 14, the track's width less its height, which leaves 2
    // pixels free at either end.
    Surfaces::fill(painter,
                   {track.left() + 2 + position * (track.width() - track.height()), track.top() + 2, knob, knob},
                   Surfaces::capsule, Qt::white);
    painter.setPen(primary(palette()));
    painter.drawText(text, Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(title(), Qt::ElideRight, text.width()));
}
