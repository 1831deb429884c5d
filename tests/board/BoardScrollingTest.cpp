/*
 * Scrolls, tabs and changes long boards in small windows, where items are built near the view and
 * heights elsewhere are estimates. The tests compare three things: the frames the layout computes,
 * the widgets that stand in them, and what the view shows. Most let the board come to rest after a
 * change, since building and measuring go on after the call returns. The list of writes shows that
 * looking around edits nothing.
 */
#include "BoardFixture.h"
#include "support/SampleScenarios.h"

#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>

namespace {

// Gathers all the activities in the first moment and drops the others. That moment is far taller
// than the view, so building whole moments at a time would not keep the count of parts low.
Scenario inOneMoment(Scenario scenario)
{
    Moment only = scenario.moments().first();
    only.setActivities(scenario.activities());
    scenario.setMoments({only});
    return scenario;
}

}

class Scrolling : public BoardFixture
{
protected:
    static constexpr QSize smallWindow{940, 600};

    [[nodiscard]] qsizetype builtCount() const { return board.layer()->parts().size(); }

    /// The activities whose frames are in view, each of which must be built and stand in its frame.
    [[nodiscard]] QStringList activitiesInView() const
    {
        // Slot frames are in the layer's coordinates, so they are shifted by its position to be
        // compared with the view. A widget's geometry is relative to the layer already and is
        // compared unshifted. Slots that name no activity are skipped.
        QStringList ids;
        BoardLayer *layer = board.layer();
        for (const DropSlot &slot : layer->arrangement().slotFrames()) {
            const QString &id = slot.target.activity;
            if (id.isEmpty() || !slot.frame.translated(layer->pos()).intersects(board.view()))
                continue;
            const QWidget *item = board.built(id);
            EXPECT_TRUE(item && item->isVisible() && item->geometry() == slot.frame) << id.toStdString();
            ids.append(id);
        }
        return ids;
    }
};
IN_LAYOUTS(Scrolling, "list", "columns", "grid");

TEST_P(Scrolling, BuildsOnlyWhatIsNearYetShowsNoGapAndNoJump)
{
    for (const Scenario &scenario : {SampleScenarios::generated(1000), inOneMoment(SampleScenarios::generated(1000))}) {
        open(scenario, smallWindow);
        QScrollBar *vertical = window.verticalScrollBar();
        // Columns stand side by side, so the last activity is at the far right as well as at the
        // bottom.
        if (GetParam() == QString("columns"))
            window.horizontalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
        vertical->triggerAction(QScrollBar::SliderToMaximum);
        board.rest();
        EXPECT_EQ(vertical->value(), vertical->maximum());
        EXPECT_TRUE(activitiesInView().contains("a999"));

        // On the way up, guessed heights give way to real ones above the view.
        for (int step = 0; step < 30 && vertical->value() > 600; ++step) {
            // The topmost activity in view is watched, because all the heights corrected on the
            // way up lie above it.
            const QString watched = activitiesInView().first();
            const int top = board.frame(watched).top();
            vertical->setValue(vertical->value() - 90);
            board.rest();
            // Lowering the bar by 90 must move the item down by exactly 90. If a guess of 200
            // above it turns out to be 260, the scroll position has to absorb the 60.
            ASSERT_EQ(board.frame(watched).top(), top + 90);
        }
        // Far fewer parts than the thousand activities: those left behind must be taken down
        // again, not kept.
        EXPECT_LT(builtCount(), 100);
    }
    EXPECT_TRUE(writes.isEmpty());
}

TEST_P(Scrolling, RevealsAMomentThatWasNeverBuilt)
{
    open(SampleScenarios::generated(1000), smallWindow);
    // A long jump down, a jump back up, then the very next moment, which may be partly in view
    // already and must still come to the top.
    for (const QString id : {"m150", "m20", "m21"}) {
        focusMoment.set(id);
        board.rest();
        EXPECT_EQ(board.frame(id).top(), BoardLayout::margins.top());
        EXPECT_TRUE(board.view().contains(board.before(id)));
        EXPECT_TRUE(board.built(id));
    }
    layout.set(board.isGrid() ? "columns" : "grid");
    EXPECT_TRUE(board.view().contains(board.before("m21"))) << "another layout opens at the same moment";
}

TEST_P(Scrolling, ABoardThatComesOnScreenRevealsOnlyTheMomentsNamedAfterIt)
{
    open(SampleScenarios::generated(200), smallWindow);
    focusMoment.set("m30");
    board.rest();
    ASSERT_EQ(board.frame("m30").top(), BoardLayout::margins.top());

    // The board that the window builds when the teacher comes back to it, while the name is still there.
    ScenarioBoard later(outside, focusMoment, layout, context);
    // The second board shares the first one's bindings, so it finds "m30" already named when it
    // opens. That old request must be ignored and the board start at its top, while a name set
    // afterwards counts.
    later.resize(smallWindow);
    Drive::activate(&later);
    const BoardDriver laterBoard(&later);
    laterBoard.rest();
    EXPECT_TRUE(laterBoard.view().contains(laterBoard.before("m0")));

    focusMoment.set("m10");
    laterBoard.rest();
    EXPECT_EQ(laterBoard.frame("m10").top(), BoardLayout::margins.top());
}

TEST_P(Scrolling, TabVisitsEveryItemInReadingOrderBothWays)
{
    // At 300 pixels high the view holds little, so the walk keeps reaching items that were not
    // built when it began.
    open(SampleScenarios::generated(GetParam() == QString("grid") ? 50 : 20), {940, 300});
    QStringList expected;
    for (const Moment &moment : outside.get().moments()) {
        expected.append(moment.id());
        for (const Activity &activity : moment.activities())
            expected.append(activity.id());
        // Focus comes back to the moment after its activities, for the controls at its end, so its
        // id is listed twice.
        expected.append(moment.id());
    }
    // A walk ends when Tab comes round to the board itself, which in a window is no stop of its own.
    window.setFocusPolicy(Qt::StrongFocus);
    const auto walk = [this](QKeyCombination key) {
        QStringList visited;
        window.setFocus();
        for (Drive::press(key); !window.hasFocus(); Drive::press(key)) {
            const QWidget *focus = window.focusWidget();
            EXPECT_TRUE(board.view().contains(focus->mapTo(&window, focus->rect().center())));
            // Several stops within one item count once: three fields of a1 in a row give a single
            // "a1". A stop outside any item adds nothing.
            const std::optional<BoardDrag> item = board.layer()->itemHolding(focus);
            if (item && (visited.isEmpty() || visited.last() != item->item()))
                visited.append(item->item());
        }
        return visited;
    };
    EXPECT_EQ(walk(Qt::Key_Tab), expected);
    std::ranges::reverse(expected);
    EXPECT_EQ(walk(Qt::SHIFT | Qt::Key_Backtab), expected);
    EXPECT_TRUE(writes.isEmpty());
}

TEST_P(Scrolling, AnOutsideChangeBeforeTheViewMovesNothingInIt)
{
    open(SampleScenarios::generated(200), smallWindow);
    const QWidget *watched = board.item("a100");
    const QRect frame = board.frame("a100");
    // Drops the first three moments, all of them before the item watched. The same widget must
    // remain in the same place, so the scroll position has to give up the height that went.
    outside.update([](Scenario &scenario) { scenario.setMoments(scenario.moments().mid(3)); });
    board.rest();
    EXPECT_EQ(board.built("a100"), watched);
    EXPECT_EQ(board.frame("a100"), frame);
}

TEST_P(Scrolling, AReplacedDocumentLeavesNothingOfWhatItNoLongerHolds)
{
    const std::pair<const char *, const char *> replacements[] = {
        {"A:a,x", "A:a x:"},        // the site's version gave a new moment the id of an activity added here
        {"A:a x:", "A:a,x"},        // a moment's id now names an activity
        {"A:a B:", "B:A"},          // a moment becomes an activity of another moment
        {"A:a,b B:c", "B:c,a A:b"}, // an activity moves to another moment
        {"A:a,b", "C:c,d"},         // nothing in common
    };
    for (const auto &[before, after] : replacements) {
        open(BoardSketch::scenario(before));
        board.rest();
        outside.set(BoardSketch::scenario(after));
        board.rest();
        const QString change = QString(before) + " → " + after;
        EXPECT_EQ(board.strays(), QStringList()) << qPrintable(change);
        // "A:a x:" splits into A, a and x. Besides leaving no strays, the new document must have a
        // widget for each of its ids.
        for (const QString &id : QString(after).split(QRegularExpression("[ :,]"), Qt::SkipEmptyParts))
            EXPECT_TRUE(board.built(id)) << qPrintable(change) << ": " << qPrintable(id);
    }
    EXPECT_TRUE(writes.isEmpty());
}

TEST_P(Scrolling, AnItemMovedFromTheKeyboardTakesTheViewAlong)
{
    open(inOneMoment(SampleScenarios::generated(12)), {940, 300});
    // A grid row has a button of its own; a card, a menu.
    const bool isGrid = GetParam() == QString("grid");
    // The keyboard reaches the button as the teacher's would: by a Tab.
    Drive::find<QAbstractButton>(board.item("a0"), isGrid ? "Descendre" : "Actions de l’activité")->setFocus();
    // Going back one stop and forward again returns to the same button, now focused by the
    // keyboard.
    Drive::press(Qt::SHIFT | Qt::Key_Backtab);
    Drive::press(Qt::Key_Tab);
    // Each round presses Space with no new focusing, so the button must keep the keyboard through
    // every move. Six moves take a0 from index 0 to 6.
    for (int step = 0; step < 6; ++step) {
        Drive::press(Qt::Key_Space);
        if (!isGrid) {
            const auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            // The menu may open with no entry active, hence the null check; Down is pressed until
            // the wanted entry is reached.
            while (!menu->activeAction() || menu->activeAction()->text() != "Descendre")
                Drive::press(Qt::Key_Down);
            Drive::press(Qt::Key_Return);
        }
        board.rest();
    }
    EXPECT_EQ(outside.get().activities()[6].id(), "a0");
    const QWidget *focus = window.focusWidget();
    ASSERT_TRUE(focus && board.layer()->itemHolding(focus));
    EXPECT_EQ(board.layer()->itemHolding(focus)->item(), "a0");
    // Waits rather than checks once, as the view may still be on its way to the item.
    EXPECT_TRUE(Drive::waitUntil([&] { return board.view().contains(focus->mapTo(&window, focus->rect().center())); }));
}

TEST_P(Scrolling, AFieldKeepsTheKeyboardFarOutOfView)
{
    open(SampleScenarios::generated(200), smallWindow);
    // The title is left half typed while a distant moment is fetched. The field must not be taken
    // down while it has the focus, or "but" would not complete "Début".
    Drive::replaceText(Drive::find<QTextEdit>(board.item("m0")), "Dé");
    (void)board.item("m30");
    Drive::type("but");
    EXPECT_EQ(outside.get().moments().first()["title"], "Début");
}
