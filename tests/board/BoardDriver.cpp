/*
 * Works a board through input events on its window and tells where things are, in window
 * coordinates. Positions come from the layer's arrangement, while widgets are searched among the
 * layer's direct children at each call, so nothing is kept that a rebuild could make stale. item()
 * waits for rest and scrolls before it hands out a widget, and the gestures build on it. A drag
 * needs lift(), moveTo() and releaseAt() in that order.
 */
#include "BoardDriver.h"

#include "ui/Sheet.h"

#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

BoardLayer *BoardDriver::layer() const
{
    return Drive::find<BoardLayer>(m_board);
}

bool BoardDriver::isGrid() const
{
    return layer()->arrangement().mode == BoardMode::Grid;
}

void BoardDriver::rest() const
{
    Drive::await("the board to rest", [this] {
        return std::ranges::none_of(m_board->findChildren<QAbstractAnimation *>(), [](const auto *animation) {
            return animation->state() == QAbstractAnimation::Running;
        });
    });
    // Widgets given to deleteLater() go here, since processEvents() by itself may leave them where
    // a later search would find them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

BoardItem *BoardDriver::built(const QString &id) const
{
    for (QWidget *child : layer()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const std::optional<BoardDrag> shown = layer()->itemHolding(child);
        if (shown && shown->item() == id)
            return static_cast<BoardItem *>(child);
    }
    return nullptr;
}

QStringList BoardDriver::strays() const
{
    QStringList strays;
    const QWidgetList ends = layer()->parts();
    for (QWidget *child : layer()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || ends.contains(child))
            continue;
        const std::optional<BoardDrag> shown = layer()->itemHolding(child);
        // Kind and id must agree: a moment block that names an activity, or another widget that
        // names a moment, makes both sides equal and is a stray.
        if (!shown || (dynamic_cast<MomentBlock *>(child) != nullptr) == shown->activity.has_value())
            strays.append(child->metaObject()->className());
    }
    return strays;
}

BoardItem *BoardDriver::item(const QString &id) const
{
    rest();
    Drive::await(id + " to come into view", [&] {
        const QPoint corner = before(id);
        if (view().contains(corner))
            return true;
        // Aims 80 pixels inside the view: a corner at y 900, with the top of the view at 100,
        // scrolls by 720 and lands at 180. The next try checks the result, as a scroll bar can
        // stop at its end.
        const QPoint distance = corner - view().topLeft() - QPoint(80, 80);
        m_board->horizontalScrollBar()->setValue(m_board->horizontalScrollBar()->value() + distance.x());
        m_board->verticalScrollBar()->setValue(m_board->verticalScrollBar()->value() + distance.y());
        return false;
    });
    return built(id);
}

QRect BoardDriver::frame(const QString &id) const
{
    // The arrangement has a place for items without a widget too, which lets item() scroll to what
    // is not built yet.
    for (const DropSlot &slot : layer()->arrangement().slotFrames()) {
        if (slot.isOriginOf({id}) || slot.target.activity == id)
            return slot.frame.translated(layer()->mapTo(m_board->window(), QPoint()));
    }
    throw std::runtime_error("No item " + id.toStdString());
}

QRect BoardDriver::view() const
{
    return m_board->viewport()->rect().translated(m_board->viewport()->mapTo(m_board->window(), QPoint()));
}

void BoardDriver::click(const QString &id, const QString &name) const
{
    Drive::click(Drive::findWidget(item(id), name, [&](QWidget *widget) {
        return qobject_cast<QAbstractButton *>(widget) && widget->accessibleName().startsWith(name);
    }));
}

void BoardDriver::chooseAction(const QString &id, const QString &action) const
{
    Drive::click(item(id), QPoint(12, 12), Qt::RightButton);
    Drive::chooseMenuItem(action);
    rest();
}

void BoardDriver::write(const QString &id, const QString &label, const QString &text) const
{
    if (isGrid())
        return Drive::replaceText(Drive::find<QTextEdit>(item(id), label), text);
    click(id, label);
    Sheet *editor = Drive::window<Sheet>();
    Drive::replaceText(Drive::find<QTextEdit>(editor), text);
    Drive::click(editor, "Terminé");
    // The sheet had the keyboard, so the board's window is made active again for the keys that
    // follow.
    Drive::activate(m_board->window());
}

QPoint BoardDriver::lift(const QString &id) const
{
    const QPoint handle = item(id)->mapTo(m_board->window(), QPoint(16, 16));
    // The button stays down until releaseAt(), so a caller that lifts must also release.
    QTest::mousePress(window(), Qt::LeftButton, {}, handle);
    moveTo(handle + QPoint(6, 0));
    return handle;
}

void BoardDriver::moveTo(QPoint point) const
{
    QTest::mouseMove(window(), point);
}

void BoardDriver::releaseAt(QPoint point) const
{
    QTest::mouseRelease(window(), Qt::LeftButton, {}, point);
    rest();
}

void BoardDriver::turnWheel(QPoint point, int notches, Qt::KeyboardModifiers modifiers) const
{
    QWheelEvent wheel(point, window()->mapToGlobal(point), {}, {0, notches * QWheelEvent::DefaultDeltasPerStep},
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    // Marks the event as coming from the window system, as a real turn of the wheel would be.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(window(), &wheel);
    rest();
}

void BoardDriver::drag(const QString &id, const QString &target) const
{
    lift(id);
    moveTo(before(target));
    releaseAt(before(target));
}
