#pragma once

#include "board/BoardLayer.h"

#include <QElapsedTimer>
#include <QTimer>

class DragOverlay;
class QAbstractScrollArea;
class QMouseEvent;

/// Dragging on one layer, from the press on a handle to the one write that the release makes.
///
/// It watches the mouse above the widgets, so a drag can start on a button or a preview, which otherwise
/// keep their clicks.
class BoardGesture : public QObject
{
public:
    /// The layer lies in the viewport of `area`, and owns the gesture.
    BoardGesture(const Binding<Scenario> &scenario, BoardLayer *layer, QAbstractScrollArea *area);
    ~BoardGesture() override;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    enum class State {
        Idle,
        Pressed,
        Dragging,
        Abandoned, ///< The drag is over but the button is still down, and its release must click nothing.
    };

    bool handleMouse(const QMouseEvent *event);
    bool filterEscape(QEvent *event);
    void press();
    void lift();
    void follow();
    void release();
    void abandon();
    void putDown();
    void scrollTowardsEdge();

    [[nodiscard]] std::optional<BoardDrop> currentDrop() const;
    [[nodiscard]] std::optional<QRect> draggedFrame() const;

    Binding<Scenario> m_scenario;
    BoardLayer *m_layer;
    QAbstractScrollArea *m_area;
    QPointer<DragOverlay> m_overlay;
    QPointer<QWidget> m_pressed;
    State m_state = State::Idle;
    bool m_ownsEvent = false;
    BoardDrag m_drag;
    QPoint m_start; ///< Like the pointer, in the viewport.
    QPoint m_pointer;
    QTimer m_scrollTimer;
    QElapsedTimer m_sinceScroll;
};
