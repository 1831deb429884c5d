/*
 * Drags activities with mouse events and checks the order that results, the picture during the
 * drag and how often the board writes. A drag is lifted, moved and released through the driver,
 * which reads drop points from the current layout. sketch() gives the order as text, so "A:b,a" is
 * moment A with b before a. Changes made through outside stand for those that do not come from the
 * board, and they can arrive while a card is held.
 */
#include "BoardFixture.h"
#include "board/drag/DragOverlay.h"
#include "support/SampleScenarios.h"
#include "ui/Sheet.h"
#include "ui/StudioStyle.h"

#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

class Dragging : public BoardFixture
{
protected:
    /// Holds the pointer at a point until the board has scrolled an item well into view.
    void holdAt(QPoint point, const QString &until)
    {
        board.moveTo(point);
        Drive::await("the board to scroll", [&] { return board.view().contains(board.after(until)); });
        // Leaves the edge, where a held pointer scrolls the board, before the caller works out a
        // drop point.
        board.moveTo(board.view().center());
    }
};
IN_LAYOUTS(Dragging, "list", "columns", "grid");

TEST_P(Dragging, ShowsTheLiftedCardAndTheLineAndWritesOnlyOnRelease)
{
    open(SampleScenarios::withActivityValue(BoardSketch::scenario("A:a,b"), "b", "type", "read"));
    const QWidget *card = board.item("b");
    // The lifted picture follows the pointer, so it is shifted by the way from the press point to
    // the target.
    const QPoint translation = board.before("a") - board.lift("b");
    board.moveTo(board.before("a"));

    const QImage picture = window.grab().toImage();
    const QPoint gap = board.frame("a").topLeft() + QPoint(8, board.isGrid() ? 0 : -6);
    EXPECT_NEAR(picture.pixelColor(gap).red(), StudioStyle::accent(window.palette()).red(), 4);
    // Only the card that is lifted has a green header, or a green strip.
    const QPoint tinted(2, 20);
    const QColor lifted = picture.pixelColor(board.frame("b").topLeft() + tinted + translation);
    EXPECT_GT(lifted.green(), lifted.red() + 20);
    EXPECT_TRUE(writes.isEmpty());

    board.releaseAt(board.before("a"));
    EXPECT_EQ(sketch(), "A:b,a");
    EXPECT_EQ(writes.size(), 1);
    // The card must be the same widget as before the drop, not one built again.
    EXPECT_EQ(board.item("b"), card);
    EXPECT_EQ(card->geometry().translated(board.layer()->pos()), board.frame("b"));
    EXPECT_FALSE(window.findChild<DragOverlay *>());
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_P(Dragging, EndsWithoutAMoveWhenItIsInterrupted)
{
    const std::function<void()> interruptions[] = {
        [] { Drive::press(Qt::Key_Escape); },
        [this] { context.readOnly.set(true); },
        [this] { outside.set(BoardSketch::scenario("A:a,c")); },
        [this] { layout.set(board.isGrid() ? "list" : "grid"); },
    };
    for (const auto &interrupt : interruptions) {
        // The second interruption leaves the board read-only, which must not carry over to the
        // next round.
        context.readOnly.set(false);
        open(BoardSketch::scenario("A:a,b"));
        board.lift("b");
        board.moveTo(board.before("a"));
        interrupt();
        // The button is still down after the interruption, and letting go must not drop the card
        // after all.
        board.releaseAt(board.before("a"));
        EXPECT_TRUE(writes.isEmpty());
        EXPECT_FALSE(window.findChild<DragOverlay *>());
        EXPECT_FALSE(QApplication::overrideCursor());
    }
}

TEST_P(Dragging, ScrollsNearAnEdgeAndDropsAmongWhatWasNotBuilt)
{
    open(SampleScenarios::generated(100), {1000, 760});
    const bool sideways = GetParam() == QString("columns");
    const QString target = board.isGrid() ? "a55" : sideways ? "a25" : "a6";
    // The target starts without a widget, so the drag has to reach an item that was not built when
    // it began.
    ASSERT_FALSE(board.built(target));

    board.lift("a0");
    holdAt(sideways ? QPoint(board.view().right() - 2, 300) : QPoint(400, board.view().bottom() - 2), target);
    board.moveTo(board.after(target));
    board.releaseAt(board.after(target));
    EXPECT_TRUE(sketch().contains(target + ",a0,")) << sketch().toStdString();
    EXPECT_EQ(writes.size(), 1);
}

TEST_P(Dragging, GoesOnThroughAnOutsideChange)
{
    open(BoardSketch::scenario("A:a B:b"));
    board.lift("a");
    // c arrives in front of a while a is held, and the drop must count from the new order.
    outside.set(BoardSketch::scenario("A:c,a B:b"));
    board.moveTo(board.before("c"));
    board.releaseAt(board.before("c"));
    EXPECT_EQ(sketch(), "A:a,c B:b");
}

using DraggingCards = BoardFixture;
IN_LAYOUTS(DraggingCards, "columns");

TEST_P(DraggingCards, StartsOnAPreviewWithoutClickingItButNotInATextField)
{
    open(BoardSketch::scenario("A:a B:"));
    const auto dragFrom = [this](QWidget *widget, QPoint destination) {
        // Goes through the window, so that Qt picks the widget under the point as for a real
        // press.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&window, QPoint(4, 8)));
        board.moveTo(destination);
        board.releaseAt(destination);
    };
    dragFrom(Drive::find<QTextEdit>(board.item("A")), board.after("B"));
    EXPECT_EQ(sketch(), "A:a B:");

    auto *preview = Drive::find<QAbstractButton>(board.item("a"), "Description de l’activité");
    // This drag ends on the button where it began, which must not count as a click.
    dragFrom(preview, preview->mapTo(&window, QPoint(30, 10)));
    dragFrom(preview, board.after("B"));
    EXPECT_EQ(sketch(), "A: B:a");
    EXPECT_FALSE(Drive::visibleWindow<Sheet>());

    // A trembling hand still clicks.
    dragFrom(preview, preview->mapTo(&window, QPoint(7, 11)));
    // The pointer moved 3 across and 3 down, about 4.2 pixels, less than the 6 with which lift()
    // starts a drag.
    EXPECT_TRUE(Drive::visibleWindow<Sheet>());
}
