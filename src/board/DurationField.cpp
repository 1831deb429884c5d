#include "board/DurationField.h"

#include "ui/Icons.h"
#include "ui/NumberField.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QEvent>
#include <QPainter>

using namespace StudioStyle;

namespace {

constexpr double shortestTypedDuration = 1;
constexpr int unitGap = 3;
constexpr int caretRoom = 2;
/// A card's chip widens for numbers up to this long, so that 100000 shows whole beside its unit.
constexpr auto widestShownWhole = "000000";
/// What the field takes around its text, and the gap that keeps a widened number off the clock.
constexpr int fieldPadding = 4;
constexpr int clockGap = 2;

struct Metrics
{
    QSize size;
    QRect number;
    QRect fill;
    int radius;
    double fillOpacity;
    QFont::Weight weight;
};

Metrics metricsOf(DurationField::Look look)
{
    return look == DurationField::Look::Chip
               ? Metrics{{82, 26}, {20, 0, 33, 26}, {0, 0, 82, 26}, 8, 0.06, QFont::Medium}
               : Metrics{{64, 23}, {2, 0, 35, 23}, {0, 0, 39, 23}, 4, 0.045, QFont::Normal};
}

}

DurationField::DurationField(const Binding<Activity> &activity, Look look, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
    , m_number(new NumberField("Minutes", activity.part(&Activity::duration, &Activity::setDuration),
                               shortestTypedDuration, Activity::maximumDuration, this))
{
    const Metrics metrics = metricsOf(look);
    setFixedSize(metrics.size);
    setToolTip("Durée en minutes");
    m_number->setFrame(false);
    m_number->setFont(StudioStyle::font(12, metrics.weight));
    m_number->installEventFilter(this);
    connect(m_number, &NumberField::textChanged, this, &DurationField::placeNumber);
    placeNumber();
}

bool DurationField::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    return false;
}

/// The number is a small target, so the clock and the unit lead to it too.
void DurationField::mousePressEvent(QMouseEvent *)
{
    m_number->setFocus();
    m_number->selectAll();
}

void DurationField::paintEvent(QPaintEvent *)
{
    const Metrics metrics = metricsOf(m_look);
    const QColor secondary = ink(palette(), Ink::Secondary);
    QPainter painter(this);
    const QRect fill = m_look == Look::Chip || !showsUnit() ? rect() : metrics.fill;
    Surfaces::fill(painter, fill, metrics.radius, primary(palette(), metrics.fillOpacity));
    Surfaces::paintFocusRing(painter, fill, metrics.radius, palette(), m_number->hasFocus());
    if (m_look == Look::Chip)
        Icons::paint(painter, QRect(0, 0, height(), height()), "clock", 10, secondary);
    if (!showsUnit())
        return;

    const int unitLeft = m_look == Look::Chip ? m_number->geometry().right() : metrics.fill.right() + 1;
    painter.setFont(StudioStyle::font(TextStyle::Caption));
    painter.setPen(secondary);
    painter.drawText(rect().adjusted(unitLeft + unitGap, 1, 0, 0), Qt::AlignVCenter, "min");
}

/// In a grid cell a long number takes the room of its unit, or 10000 would show as 0000.
bool DurationField::showsUnit() const
{
    return m_look == Look::Chip || numberWidth() <= metricsOf(m_look).number.width();
}

int DurationField::numberWidth() const
{
    return m_number->fontMetrics().horizontalAdvance(m_number->text()) + caretRoom;
}

/// On a card the chip grows with the number rather than hide the unit.
void DurationField::placeNumber()
{
    const Metrics metrics = metricsOf(m_look);
    QRect frame = metrics.number;
    if (m_look == Look::Chip) {
        // A number that fits the usual room keeps it; a longer one is given a little more, off the clock.
        const int padding = fieldPadding + clockGap;
        const int widest = m_number->fontMetrics().horizontalAdvance(widestShownWhole) + caretRoom + padding;
        const int needed = numberWidth() <= frame.width() ? frame.width() : numberWidth() + padding;
        const int extra = std::clamp(needed, frame.width(), std::max(widest, frame.width())) - frame.width();
        setFixedSize(metrics.size + QSize(extra, 0));
        frame.setWidth(frame.width() + extra);
    } else if (!showsUnit()) {
        frame.setRight(rect().right() - unitGap);
    }
    m_number->setGeometry(frame);
    update();
}
