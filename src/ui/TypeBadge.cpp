/*
 * Paints a type's symbol in white over a gradient of its colour, through a static function that
 * the widget's own paint event shares.
 */
#include "ui/TypeBadge.h"

#include "ui/Icons.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

TypeBadge::TypeBadge(QString type, int size, QWidget *parent)
    : QWidget(parent)
    , m_type(std::move(type))
{
    setFixedSize(size, size);
}

void TypeBadge::paint(QPainter &painter, const QRectF &square, const QString &type)
{
    QLinearGradient gradient(square.topLeft(), square.bottomLeft());
    gradient.setColorAt(0, StudioStyle::color(type));
    gradient.setColorAt(1, StudioStyle::faded(StudioStyle::color(type), 0.78));
    // Everything scales with the side: a square of 50 has corners of 14 and a symbol of 23.
    Surfaces::fill(painter, square, square.width() * 0.28, gradient);
    Icons::paint(painter, square, type, square.width() * 0.46, Qt::white);
}

void TypeBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect(), m_type);
}
