#include "ui/Popover.h"

#include "ui/ScreenRoom.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QEvent>

Popover::Popover(QWidget *anchor)
    : QDialog(anchor, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_WindowPropagation);
}

void Popover::setVisible(bool visible)
{
    // Placed before its native window exists: Qt can miss a later first move, and then jumps back to the
    // corner of the screen at the next resize.
    if (visible && !isVisible()) {
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        ScreenRoom::fit(this);
        place();
    }
    QDialog::setVisible(visible);
}

bool Popover::event(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        place();
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        reject();
    return QDialog::event(event);
}

void Popover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), StudioStyle::surface(palette()));
    Surfaces::stroke(painter, rect(), 0, StudioStyle::primary(palette(), 0.22));
}

/// Under its anchor, or as near to it as the screen lets it be whole.
void Popover::place()
{
    const QWidget *anchor = parentWidget();
    constexpr int gap = 6;
    const QPoint wanted = anchor->mapToGlobal(QPoint((anchor->width() - width()) / 2, anchor->height() + gap));
    ScreenRoom::placeAround(this, QRect(wanted, size()).center());
}
