/*
 * Turns mouse events, seen through an application-wide filter, into the drag of one board item. A
 * press on a handle arms the gesture, and enough movement lifts the item into an overlay, which
 * then follows the pointer and each refresh of the layer. A release writes the scenario once if
 * the drop moves something, while Escape or losing the layer ends the drag without a write. The
 * cursor override made in lift() is undone exactly once, in putDown() or, if a drag is still
 * running, in the destructor.
 */
#include "board/drag/BoardGesture.h"

#include "board/drag/BoardHandle.h"
#include "board/drag/DragOverlay.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWindow>

namespace {

constexpr int minimumDistance = 5;
constexpr int dropMilliseconds = 250;

constexpr int scrollInterval = 16;
// Limits the jump after a stall: at the top speed of 3.6 pixels per millisecond, one step moves at
// most 360 pixels.
constexpr qint64 longestScrollStep = 100;
constexpr double scrollZone = 56;
constexpr double pixelsPerMillisecondAtEdge = 0.9;

/// Pixels per millisecond along one axis of the viewport: faster towards an edge, and faster still beyond it.
/// A drag that merely starts near an edge does not scroll until it heads that way.
double scrollSpeed(int pointer, int start, int length)
{
    const bool forwards = pointer > length / 2;
    if ((forwards ? pointer - start : start - pointer) < minimumDistance)
        return 0;
    // Depth is 0 at 56 pixels from the edge, 1 on it and 2 at 56 pixels beyond. In a view of 600,
    // a pointer at 572 has depth 0.5 and scrolls at 0.25 * 0.9 = 0.225 pixels per millisecond.
    const double depth = std::clamp(1 - (forwards ? length - pointer : pointer) / scrollZone, 0.0, 2.0);
    return (forwards ? 1 : -1) * depth * depth * pixelsPerMillisecondAtEdge;
}

}

BoardGesture::BoardGesture(const Binding<Scenario> &scenario, BoardLayer *layer, QAbstractScrollArea *area)
    : QObject(layer)
    , m_scenario(scenario)
    , m_layer(layer)
    , m_area(area)
{
    qApp->installEventFilter(this);
    // Queued, so follow() reads the arrangement only after the code that emitted the signal has
    // returned.
    connect(layer, &BoardLayer::refreshed, this, &BoardGesture::follow, Qt::QueuedConnection);
    m_scrollTimer.setInterval(scrollInterval);
    connect(&m_scrollTimer, &QTimer::timeout, this, &BoardGesture::scrollTowardsEdge);
}

BoardGesture::~BoardGesture()
{
    // An abandoned drag has already restored the cursor, and a second call would undo an override
    // made by someone else.
    if (m_state == State::Dragging)
        QGuiApplication::restoreOverrideCursor();
    delete m_overlay;
}

bool BoardGesture::eventFilter(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // Each event goes to a window, which then picks a widget for it, or none if cards came or went under
        // the pointer. So the drag follows the window, and only keeps the widgets from seeing the same event.
        if (receiver->isWindowType())
            m_ownsEvent =
                receiver == m_layer->window()->windowHandle() && handleMouse(static_cast<QMouseEvent *>(event));
        return m_ownsEvent && receiver->isWidgetType();
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        return m_state == State::Dragging && filterEscape(event);
    case QEvent::ContextMenu:
        return m_state == State::Dragging;
    case QEvent::Hide:
    case QEvent::EnabledChange:
    case QEvent::WindowDeactivate:
        if (receiver == m_layer)
            abandon();
        return false;
    default:
        return false;
    }
}

/// Returns true for the events that belong to the drag.
bool BoardGesture::handleMouse(const QMouseEvent *event)
{
    const bool isMove = event->type() == QEvent::MouseMove;
    const bool isRelease = event->type() == QEvent::MouseButtonRelease;
    // Other buttons are swallowed during a drag and otherwise left to the widgets.
    if (!isMove && event->button() != Qt::LeftButton)
        return m_state == State::Dragging;
    if (m_state == State::Idle && (isMove || isRelease))
        return false;

    // Viewport coordinates stay put while the content scrolls, so the pointer remains valid
    // between mouse moves.
    m_pointer = m_area->viewport()->mapFromGlobal(event->globalPosition().toPoint());
    if (isRelease) {
        // A release after a mere press goes through, so the button under the pointer still gets
        // its click. After a drag, abandoned or not, it is withheld.
        const bool wasDrag = m_state != State::Pressed;
        release();
        return wasDrag;
    }
    if (!isMove || !(event->buttons() & Qt::LeftButton)) {
        // If a drag is under way, its release was lost.
        abandon();
        m_state = State::Idle;
        if (!isMove && !QApplication::activePopupWidget())
            press();
        return false;
    }
    if (m_state == State::Pressed && QLineF(m_start, m_pointer).length() >= minimumDistance)
        lift();
    follow();
    return m_state == State::Dragging || m_state == State::Abandoned;
}

bool BoardGesture::filterEscape(QEvent *event)
{
    if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return false;
    // Accepting the ShortcutOverride makes Qt deliver Escape as a plain key press instead of
    // triggering a shortcut. The drag ends on that key press.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        abandon();
    return true;
}

void BoardGesture::press()
{
    const QWidget *window = m_layer->window();
    m_pressed = window->childAt(m_area->viewport()->mapTo(window, m_pointer));
    if (m_layer->isEnabled() && m_layer->isAncestorOf(m_pressed) && BoardHandle::covers(m_pressed)) {
        m_state = State::Pressed;
        m_start = m_pointer;
    }
}

void BoardGesture::lift()
{
    const std::optional<BoardDrag> item = m_layer->itemHolding(m_pressed);
    if (!item) {
        m_state = State::Idle;
        return;
    }
    // The button saw the press but will not see the release, and would stay drawn as pressed.
    if (auto *button = qobject_cast<QAbstractButton *>(m_pressed))
        button->setDown(false);
    m_state = State::Dragging;
    m_drag = *item;
    m_layer->prepareForPicture(DragOverlay::partInReach(m_layer, *draggedFrame()));
    // The overlay of the previous drag may still be settling.
    delete m_overlay;
    m_overlay = new DragOverlay(m_layer, *draggedFrame(), m_layer->cornerRadius(m_drag));
    QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
    m_sinceScroll.start();
    m_scrollTimer.start();
}

void BoardGesture::follow()
{
    if (m_state != State::Dragging)
        return;
    // Looked up again each time, because a refresh can move the item's own slot during the drag.
    const std::optional<QRect> origin = draggedFrame();
    if (!origin) {
        abandon(); // An outside change took the item away.
        return;
    }
    const std::optional<BoardDrop> drop = currentDrop();
    m_overlay->track(m_pointer - m_start, *origin, drop ? m_layer->arrangement().insertionLine(*drop) : QRectF());
}

void BoardGesture::release()
{
    // Leaves the dragging state before the write, so a refresh that the write causes no longer
    // reaches the overlay through follow().
    if (std::exchange(m_state, State::Idle) != State::Dragging)
        return;
    const std::optional<BoardDrop> drop = currentDrop();
    Scenario scenario = m_scenario.get();
    const std::optional<QRect> origin = draggedFrame();
    if (origin && drop && drop->slot.target.apply(m_drag, drop->slot.moment, drop->side, scenario)) {
        m_layer->animate(
            dropMilliseconds, [&] { m_scenario.set(scenario); }, *origin);
        // The activity now lives in another moment, and putDown() needs the new address to find
        // the frame where the overlay settles.
        if (m_drag.activity)
            m_drag.moment = drop->slot.moment;
    }
    putDown();
}

void BoardGesture::abandon()
{
    if (m_state == State::Dragging) {
        // The button is still down, so this state lasts until its release has been swallowed. A
        // gesture that was only pressed goes straight to Idle and keeps its click.
        m_state = State::Abandoned;
        putDown();
    } else if (m_state == State::Pressed) {
        m_state = State::Idle;
    }
}

void BoardGesture::putDown()
{
    m_scrollTimer.stop();
    QGuiApplication::restoreOverrideCursor();
    // Looks the frame up after any write, so the overlay glides to the new place, or back home if
    // nothing moved. If the item is gone, the overlay has nowhere to settle.
    if (const std::optional<QRect> frame = draggedFrame())
        m_overlay->settle(*frame, dropMilliseconds);
    else
        delete m_overlay;
}

void BoardGesture::scrollTowardsEdge()
{
    // Steps follow the time that really passed, so a late timer does not slow the scrolling down.
    const auto elapsed = double(std::min(m_sinceScroll.restart(), longestScrollStep));
    const auto scroll = [elapsed](QScrollBar *bar, double speed) {
        bar->setValue(bar->value() + qRound(speed * elapsed));
    };
    const QSize view = m_area->viewport()->size();
    scroll(m_area->verticalScrollBar(), scrollSpeed(m_pointer.y(), m_start.y(), view.height()));
    if (m_layer->arrangement().mode == BoardMode::Columns)
        scroll(m_area->horizontalScrollBar(), scrollSpeed(m_pointer.x(), m_start.x(), view.width()));
}

std::optional<BoardDrop> BoardGesture::currentDrop() const
{
    // The layer lies in the viewport, so mapping from its parent turns the pointer into layer
    // coordinates, scroll offset included.
    return BoardMotion::drop(m_layer->arrangement().slotFrames(), m_drag, m_layer->mapFromParent(m_pointer));
}

std::optional<QRect> BoardGesture::draggedFrame() const
{
    const SlotFrames frames = m_layer->arrangement().slotFrames();
    const auto own = std::ranges::find_if(frames, [&](const DropSlot &slot) { return slot.isOriginOf(m_drag); });
    return own == frames.end() ? std::nullopt : std::optional(own->frame);
}
