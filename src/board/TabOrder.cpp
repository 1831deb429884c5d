/*
 * Walks layouts and child widgets depth first and links each control that accepts Tab behind the
 * one before it, which `last` carries through both append() overloads.
 */
#include "board/TabOrder.h"

#include <QLayout>
#include <QWidget>

namespace {

void append(QWidget *widget, QWidget *&last);

void append(const QLayout *layout, QWidget *&last)
{
    for (int index = 0; QLayoutItem *item = layout->itemAt(index); ++index) {
        if (QWidget *widget = item->widget())
            append(widget, last);
        else if (const QLayout *inner = item->layout())
            append(inner, last);
    }
}

void append(QWidget *widget, QWidget *&last)
{
    // A control that takes Tab is linked whole, without entering its children. One with a focus
    // proxy is not linked itself, but its contents are still walked.
    if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy()) {
        if (last->nextInFocusChain() != widget)
            QWidget::setTabOrder(last, widget);
        last = widget;
    } else if (widget->layout()) {
        append(widget->layout(), last);
    } else {
        for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow())
                append(child, last);
        }
    }
}

}

void TabOrder::chain(QWidget *first, const QWidgetList &parts)
{
    for (QWidget *part : parts)
        append(part, first);
}
