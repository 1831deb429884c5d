#include "ui/Sheet.h"

#include <QScreen>

Sheet::Sheet(const QString &title, QWidget *opener)
    : QDialog(opener ? opener->window() : nullptr)
{
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_WindowPropagation);
}

void Sheet::setSizes(QSize minimum, QSize ideal)
{
    constexpr QSize clearance(48, 48);
    QSize room = screen()->availableSize();
    if (parentWidget() && !qobject_cast<Sheet *>(parentWidget()))
        room = room.boundedTo(parentWidget()->size());
    setMinimumSize(minimum);
    resize(ideal.boundedTo(room - clearance).expandedTo(minimum));
}
