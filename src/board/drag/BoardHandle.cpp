/*
 * Marks widgets as drag handles with a dynamic property and finds the mark by walking up the
 * parents.
 */
#include "board/drag/BoardHandle.h"

#include <QAbstractScrollArea>
#include <QLineEdit>

namespace {

constexpr auto handleProperty = "boardHandle";

/// Dragging in a text field selects its text.
bool isTextField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractScrollArea *>(widget);
}

}

void BoardHandle::attach(QWidget *widget)
{
    widget->setProperty(handleProperty, true);
}

bool BoardHandle::covers(const QWidget *widget)
{
    // A text field ends the walk before its mark is read, so a field inside a handle still selects
    // text. Null gives false.
    for (; widget && !isTextField(widget); widget = widget->parentWidget()) {
        if (widget->property(handleProperty).toBool())
            return true;
    }
    return false;
}
