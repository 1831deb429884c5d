#include "ui/Popover.h"

#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QEvent>
#include <QScreen>

Popover::Popover(QWidget *anchor)
    : QDialog(anchor, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_WindowPropagation);
    setBackgroundRole(QPalette::Base);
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
    Surfaces::stroke(painter, rect(), 0, StudioStyle::primary(palette(), 0.22));
}

void Popover::place()
{
    const QWidget *anchor = parentWidget();
    const QPoint wanted = anchor->mapToGlobal(QPoint((anchor->width() - width()) / 2, anchor->height() + 6));
    const QRect room = anchor->screen()->availableGeometry();
    move(std::max(std::min(wanted.x(), room.right() - width()), room.left()),
         std::max(std::min(wanted.y(), room.bottom() - height()), room.top()));
}
