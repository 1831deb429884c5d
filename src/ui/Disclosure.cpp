/*
 * Paints a checkable row whose checked state mirrors a bool binding. A click writes the new state
 * to the binding, and observing the binding sets the button, so a change made elsewhere turns the
 * chevron too.
 */
#include "ui/Disclosure.h"

#include "ui/Icons.h"
#include "ui/StudioStyle.h"

using namespace StudioStyle;

namespace {

constexpr int rowHeight = 24;
constexpr int chevronWidth = 12;
constexpr int indent = 20;

}

Disclosure::Disclosure(const QString &title, const Binding<bool> &isOpen, QWidget *parent)
    : HoverButton(parent)
{
    setTitle(title);
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // setChecked does not emit clicked, so the observer below cannot write back to the binding in
    // a loop.
    connect(this, &HoverButton::clicked, this, [isOpen](bool open) { isOpen.set(open); });
    isOpen.observe(this, [this](bool open) { setChecked(open); });
}

QSize Disclosure::sizeHint() const
{
    return {indent + fontMetrics().horizontalAdvance(title()) + 1, rowHeight};
}

void Disclosure::paintFace(QPainter &painter)
{
    const QColor chevron = mixed(ink(palette(), Ink::Secondary), ink(palette(), Ink::Accent), hover());
    Icons::paint(painter, QRect(2, 0, chevronWidth, height()), isChecked() ? "chevron" : "forward", 10, chevron);
    painter.setPen(primary(palette()));
    painter.drawText(rect().adjusted(indent, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, title());
}
