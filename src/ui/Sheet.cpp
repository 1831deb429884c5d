#include "ui/Sheet.h"

#include "ui/ScreenRoom.h"

Sheet::Sheet(const QString &title, QWidget *opener)
    : QDialog(opener ? opener->window() : nullptr)
{
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_WindowPropagation);
}

void Sheet::setVisible(bool visible)
{
    const bool opens = visible && !isVisible();
    if (opens)
        ScreenRoom::fit(this);
    QDialog::setVisible(visible);
    if (opens && parentWidget())
        ScreenRoom::placeAround(this, parentWidget()->window()->frameGeometry().center());
}

void Sheet::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isVisible())
        ScreenRoom::placeAround(this, geometry().center());
}

void Sheet::setSizes(QSize minimum, QSize ideal)
{
    constexpr QSize clearance(48, 48);
    QSize room = ScreenRoom::of(this).size();
    if (parentWidget() && !qobject_cast<Sheet *>(parentWidget()))
        room = room.boundedTo(parentWidget()->size());
    setMinimumSize(minimum);
    resize(ideal.boundedTo(room - clearance).expandedTo(minimum));
}
