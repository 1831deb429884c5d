/*
 * Checks the arithmetic behind the board without opening a window. A layout is arranged from a
 * scenario with fixed heights, its slot frames feed the search for the nearest gap, and the drop
 * found is applied to a scenario whose order is compared as text. The expected coordinates follow
 * from those heights, so a change to a margin or a gap shows up here.
 */
#include "BoardSketch.h"
#include "board/BoardLayout.h"
#include "board/grid/GridColumns.h"
#include "support/Testing.h"

namespace {

using Kind = BoardDropTarget::Kind;

/// Heads are 100 high, activities 50 and feet 40.
BoardLayout arranged(BoardMode mode, const Scenario &scenario, int viewWidth = 1056)
{
    BoardLayout layout(mode);
    for (const Moment &moment : scenario.moments()) {
        layout.blocks.append({moment.id(), 100, {}, 40});
        for (const Activity &activity : moment.activities())
            layout.blocks.last().activities.append({activity.id(), 50});
    }
    layout.trailer.height = 150;
    layout.arrange(viewWidth);
    return layout;
}

}

TEST(BoardDropTarget, MovesWhatIsDraggedOrSaysThatNothingMoves)
{
    using enum DropSide;
    // A null expectation means that apply() must return false and leave the scenario as it was.
    // That covers a place that is already the item's own, such as B before C, an id that is not
    // where the drag or the target says, and a mismatch of kinds, such as an activity dropped on a
    // moment.
    const struct
    {
        BoardDrag drag;
        const char *destination;
        BoardDropTarget target;
        DropSide side;
        const char *expected;
    } cases[] = {
        {{"A"}, "C", {Kind::Moment}, Before, "B:d A:a,b,c C:"},
        {{"A"}, "C", {Kind::Moment}, After, "B:d C: A:a,b,c"},
        {{"C"}, "A", {Kind::Moment}, After, "A:a,b,c C: B:d"},
        {{"B"}, "C", {Kind::Moment}, Before, nullptr},
        {{"B"}, "A", {Kind::Moment}, After, nullptr},
        {{"B"}, "B", {Kind::Moment}, After, nullptr},
        {{"A"}, "C", {Kind::End}, After, nullptr},
        {{"gone"}, "C", {Kind::Moment}, After, nullptr},
        {{"A", "a"}, "A", {Kind::Activity, "c"}, After, "A:b,c,a B:d C:"},
        {{"A", "c"}, "A", {Kind::Activity, "b"}, Before, "A:a,c,b B:d C:"},
        {{"A", "a"}, "A", {Kind::End}, Before, "A:b,c,a B:d C:"},
        {{"A", "b"}, "B", {Kind::Activity, "d"}, Before, "A:a,c B:b,d C:"},
        {{"B", "d"}, "C", {Kind::End}, Before, "A:a,b,c B: C:d"},
        {{"A", "c"}, "A", {Kind::End}, Before, nullptr},
        {{"A", "c"}, "A", {Kind::Activity, "c"}, After, nullptr},
        {{"A", "a"}, "A", {Kind::Activity, "b"}, Before, nullptr},
        {{"A", "a"}, "C", {Kind::Activity, "d"}, Before, nullptr},
        {{"A", "d"}, "C", {Kind::End}, Before, nullptr},
        {{"A", "a"}, "B", {Kind::Moment}, Before, nullptr},
    };
    for (const auto &[drag, destination, target, side, expected] : cases) {
        // Starts afresh for each case, because apply() changes the scenario it is given.
        Scenario scenario = BoardSketch::scenario("A:a,b,c B:d C:");
        EXPECT_EQ(target.apply(drag, destination, side, scenario), expected != nullptr);
        EXPECT_EQ(BoardSketch::of(scenario), expected ? expected : "A:a,b,c B:d C:");
    }
}

TEST(BoardMotion, ChoosesTheGapNearestToThePointer)
{
    // The columns span 28–488, 508–968 and 988–1448; the middles of a and b are at y 153 and 215.
    const Scenario before = BoardSketch::scenario("A:a,b B:c C:");
    const SlotFrames frames = arranged(BoardMode::Columns, before).slotFrames();
    // A moment goes by x alone: B's middle is (508 + 968) / 2 = 738, so 737 moves nothing and 738
    // puts A after B, even at y 9000. An activity takes its column from x and its place from y,
    // passing b at 215. To the right of the last column it still lands up to 40 pixels out, 1448 +
    // 40 = 1488 being the first x without a drop.
    const std::tuple<BoardDrag, QPointF, const char *> cases[] = {
        {{"A"}, {737, 0}, nullptr},
        {{"A"}, {738, 9000}, "B:c A:a,b C:"},
        {{"A"}, {9000, 0}, "B:c C: A:a,b"},
        {{"C"}, {-50, 0}, "C: A:a,b B:c"},
        {{"A", "a"}, {100, 214}, nullptr},
        {{"A", "a"}, {100, 215}, "A:b,a B:c C:"},
        {{"A", "b"}, {600, 20}, "A:a B:b,c C:"},
        {{"B", "c"}, {600, 200}, nullptr},
        {{"B", "c"}, {1487.9, 50}, "A:a,b B: C:c"},
        {{"B", "c"}, {1488, 50}, nullptr},
    };
    for (const auto &[drag, pointer, expected] : cases) {
        SCOPED_TRACE(testing::Message() << pointer.x() << ", " << pointer.y());
        const std::optional<BoardDrop> drop = BoardMotion::drop(frames, drag, pointer);
        ASSERT_EQ(drop.has_value(), expected != nullptr);
        Scenario scenario = before;
        if (drop) {
            // What the search offers must be a real move, so apply() may not refuse it.
            EXPECT_TRUE(drop->slot.target.apply(drag, drop->slot.moment, drop->side, scenario));
            EXPECT_EQ(BoardSketch::of(scenario), expected);
        }
    }
    EXPECT_FALSE(BoardMotion::drop({}, {"A", "a"}, {}));
}

TEST(BoardLayout, CentresTheListAndLinesUpTheColumns)
{
    const Scenario scenario = BoardSketch::scenario("A:a,b B:");
    const BoardLayout list = arranged(BoardMode::List, scenario);
    // Margins of 28 leave 1000 of 1056, and a block of 764 is centred in that with 118 on either
    // side. The second block starts at 12 + 284 + 20 = 316. A view of 556 leaves just 500, which
    // the block fills.
    EXPECT_EQ(list.blocks[0].frame, QRect(28 + 118, 12, 764, 284));
    EXPECT_EQ(list.blocks[1].frame, QRect(28 + 118, 316, 764, 156));
    EXPECT_EQ(arranged(BoardMode::List, scenario, 556).blocks[0].frame, QRect(28, 12, 500, 284));

    const BoardLayout columns = arranged(BoardMode::Columns, scenario);
    // Two columns of 460, with a gap of 20 after each, put the trailer 960 along; its 220 make up
    // the 1180 below.
    EXPECT_EQ(columns.trailer.frame, QRect(28 + 960, 12, 220, 150));
    EXPECT_EQ(columns.size.shrunkBy(BoardLayout::margins), QSize(1180, 284));
    // The line is 3 wide in the middle of the 20-pixel gap, hence 8.5 past the column's edge.
    EXPECT_EQ(columns.insertionLine({columns.slotFrames().first(), DropSide::After}), QRectF(488 + 8.5, 12, 3, 284));
}

TEST(GridColumns, TheTextsShareWhatIsLeft)
{
    // Up to 1428 both texts keep their least widths, even in a table of 900. The 620 more at 2048
    // are split into 290 and 330.
    for (const auto &[table, description, instructions] :
         {std::tuple(900, 180, 200), {1428, 180, 200}, {2048, 470, 530}}) {
        EXPECT_EQ(GridColumns(table).widths[GridColumns::Description], description);
        EXPECT_EQ(GridColumns(table).widths[GridColumns::Instructions], instructions);
    }
}
