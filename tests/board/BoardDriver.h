#pragma once

#include "board/ScenarioBoard.h"
#include "support/Drive.h"

/// What a teacher does on a board, in whichever layout it shows.
class BoardDriver
{
public:
    explicit BoardDriver(ScenarioBoard *board)
        : m_board(board)
    {
    }

    [[nodiscard]] BoardLayer *layer() const;
    [[nodiscard]] bool isGrid() const;

    /// Waits until nothing moves any more.
    void rest() const;

    /// The card or the rows of a moment or an activity; null while they are not built.
    [[nodiscard]] BoardItem *built(const QString &id) const;

    /// What stands on the board without showing an item that the document holds, in its kind: a card left from
    /// an activity whose id now names a moment, say. Each is named by its class.
    [[nodiscard]] QStringList strays() const;

    /// Scrolls to a moment or an activity.
    [[nodiscard]] BoardItem *item(const QString &id) const;

    /// Where a moment or an activity is, in the window.
    [[nodiscard]] QRect frame(const QString &id) const;

    /// The part of the window in which the board shows.
    [[nodiscard]] QRect view() const;

    /// Clicks the button of an item whose name starts with this text.
    void click(const QString &id, const QString &name) const;

    /// Chooses from the context menu of an item.
    void chooseAction(const QString &id, const QString &action) const;

    /// Writes one of an activity's texts: in its editor on a card, in its cell in the grid.
    void write(const QString &id, const QString &label, const QString &text) const;

    /// Presses on the handle of an item, and moves just enough to lift it. Returns where it pressed.
    QPoint lift(const QString &id) const;
    void moveTo(QPoint point) const;
    void releaseAt(QPoint point) const;

    /// A point just inside the start or the end of an item, for a drop before or after it.
    [[nodiscard]] QPoint before(const QString &id) const { return frame(id).topLeft() + QPoint(40, 6); }
    [[nodiscard]] QPoint after(const QString &id) const { return frame(id).bottomLeft() + QPoint(300, -6); }

    /// Positive notches scroll towards the start.
    void turnWheel(QPoint point, int notches, Qt::KeyboardModifiers modifiers = {}) const;

    /// The whole gesture, to the start of an item that is in view together with the one that is dragged.
    void drag(const QString &id, const QString &target) const;

private:
    [[nodiscard]] QWindow *window() const { return m_board->window()->windowHandle(); }

    ScenarioBoard *m_board;
};

/// Runs a suite whose parameter is a layout once for each of these.
#define IN_LAYOUTS(Suite, ...)                                                                                         \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(__VA_ARGS__), [](const auto &test) { return test.param; })
