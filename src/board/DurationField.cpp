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
constexpr auto unit = "min";
constexpr int numberType = 12;
constexpr int unitGap = 3;
constexpr int caretRoom = 2;
/// A card's chip widens for numbers up to this long, so that 100000 shows whole beside its unit.
constexpr auto widestShownWhole = "000000";
/// What the field takes around its text, and the gap that keeps a widened number off the clock.
constexpr int fieldPadding = 4;
constexpr int clockGap = 2;
/// How far a grid cell's number may shrink before it scrolls in its field instead.
constexpr int smallestCellType = 7;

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
    m_number->setFont(StudioStyle::font(numberType, metrics.weight));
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
    // In a cell the fill holds the number alone, with the room around it that the usual one has.
    const QRect fill = m_look == Look::Chip
                           ? rect()
                           : m_number->geometry().adjusted(-metrics.number.left(), 0,
                                                           metrics.fill.right() - metrics.number.right(), 0);
    Surfaces::fill(painter, fill, metrics.radius, primary(palette(), metrics.fillOpacity));
    Surfaces::paintFocusRing(painter, fill, metrics.radius, palette(), m_number->hasFocus());
    if (m_look == Look::Chip)
        Icons::paint(painter, QRect(0, 0, height(), height()), "clock", 10, secondary);

    const int unitLeft = m_look == Look::Chip ? m_number->geometry().right() : fill.right() + 1;
    painter.setFont(StudioStyle::font(TextStyle::Caption));
    painter.setPen(secondary);
    painter.drawText(rect().adjusted(unitLeft + unitGap, 1, 0, 0), Qt::AlignVCenter, unit);
}

int DurationField::numberWidth() const
{
    return m_number->fontMetrics().horizontalAdvance(m_number->text()) + caretRoom;
}

int DurationField::unitWidth()
{
    return QFontMetrics(StudioStyle::font(TextStyle::Caption)).horizontalAdvance(unit);
}

/// Neither look hides the unit: on a card the chip grows with the number, in a cell the number fits beside it.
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
    } else {
        fitInCell(frame);
    }
    m_number->setGeometry(frame);
    update();
}

/// The column is narrow and its unit always shows: a long number first takes the room left beside the unit,
/// then smaller type, so that 100000 reads whole rather than as 0000.
void DurationField::fitInCell(QRect &frame)
{
    const Metrics metrics = metricsOf(m_look);
    const int around = metrics.number.left() + metrics.fill.right() - metrics.number.right();
    const int widest = width() - unitGap - unitWidth() - around;
    QFont type = StudioStyle::font(numberType, metrics.weight);
    const auto fits = [&] {
        return QFontMetrics(type).horizontalAdvance(m_number->text()) + caretRoom + fieldPadding <= widest;
    };
    while (type.pixelSize() > smallestCellType && !fits())
        type.setPixelSize(type.pixelSize() - 1);
    m_number->setFont(type);
    frame.setWidth(std::min(std::max(numberWidth() + fieldPadding, frame.width()), widest));
}
