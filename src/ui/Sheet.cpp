/*
 * Keeps a dialog within the screen and over its parent window, whose undo and redo actions it
 * borrows. Opening goes in order: fit the size, show, then centre on the parent's window. Later
 * resizes keep the sheet around its own middle instead.
 */
#include "ui/Sheet.h"

#include "ui/ScreenRoom.h"

#include <QAction>

namespace {

bool undoesOrRedoes(const QAction *action)
{
    const auto bound = [action](QKeySequence::StandardKey key) {
        return std::ranges::any_of(QKeySequence::keyBindings(key),
                                   [action](const QKeySequence &keys) { return action->shortcuts().contains(keys); });
    };
    return bound(QKeySequence::Undo) || bound(QKeySequence::Redo);
}

}

Sheet::Sheet(const QString &title, QWidget *opener)
    : QDialog(opener ? opener->window() : nullptr)
{
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_WindowPropagation);
    lendUndo();
}

void Sheet::lendUndo()
{
    // A field that leaves Undo and Redo to the window, as one holding a very long line does, would otherwise find
    // no one to take them while the sheet has the keyboard.
    QWidget *window = parentWidget();
    if (!window)
        return;
    QList<QAction *> actions = window->actions() + window->findChildren<QAction *>();
    for (QAction *action : std::as_const(actions)) {
        // An action may be in both lists, and is added once. The window still owns it: addAction
        // takes no ownership.
        if (undoesOrRedoes(action) && !this->actions().contains(action))
            addAction(action);
    }
}

void Sheet::setVisible(bool visible)
{
    const bool opens = visible && !isVisible();
    if (opens)
        ScreenRoom::fit(this);
    QDialog::setVisible(visible);
    // This waits until the sheet is visible, since ScreenRoom measures the real frame only of a
    // visible window.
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
    // A sheet over another sheet is held to the screen's room only, not to the size of the one
    // below.
    if (parentWidget() && !qobject_cast<Sheet *>(parentWidget()))
        room = room.boundedTo(parentWidget()->size());
    setMinimumSize(minimum);
    // The minimum has the last word. With a room of 800 by 600, an ideal of 900 by 500 and a
    // minimum of 400 by 300, the sheet becomes 752 by 500.
    resize(ideal.boundedTo(room - clearance).expandedTo(minimum));
}
