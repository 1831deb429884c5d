/*
 * Tests the chronology, where each moment is a card with lanes and each activity is a block placed
 * by its time. Blocks are reached by pixel position or by keyboard, and selecting one reports the
 * id of its moment without writing to the scenario. The configuration sheet does write, once for
 * each switch, and the cards behind it must be repainted at once.
 */
#include "insights/ChronologyView.h"

#include "insights/MomentTimeline.h"
#include "insights/PaneTest.h"
#include "insights/TimelineConfiguration.h"
#include "ui/StudioStyle.h"
#include "ui/Switch.h"

namespace {

constexpr auto enquiry = "Enquêter et calculer, 75 min";

/// A point of a card: in one of its lanes, at a share of the moment's time.
QPoint at(const QWidget *card, int lane, double time)
{
    // Time runs from x = 138 to 16 pixels before the right edge, and lanes are 36 pixels apart. On
    // a card 954 wide, lane 1 at time 0.5 gives x = 138 + 400 = 538 and y = 52 + 36 = 88. A change
    // in the card's layout must be carried over here.
    return {138 + int(time * (card->width() - 154)), 52 + 36 * lane};
}

class Chronology : public PaneTest
{
protected:
    // Listens to the view before it is shown, so that `selected` holds every moment reported, in
    // order.
    void SetUp() override
    {
        auto *view = new ChronologyView(scenario);
        QObject::connect(view, &ChronologyView::momentSelected, [this](const QString &id) { selected.append(id); });
        show(view);
    }

    [[nodiscard]] MomentTimeline *card(const QString &name) const
    {
        return Drive::find<MomentTimeline>(pane.get(), name);
    }

    [[nodiscard]] TimelineConfiguration *configure() const
    {
        Drive::click(pane.get(), "Configurer les lignes");
        return Drive::window<TimelineConfiguration>();
    }

    QStringList selected;
};

}

TEST_F(Chronology, ABlockShowsItsDescriptionAndSelectsItsMoment)
{
    // A description that looks like markup must come out in the tooltip character for character.
    setActivity("a3", "description", markup);
    MomentTimeline *moment = card(enquiry);
    EXPECT_EQ(moment->grab().toImage().pixelColor(at(moment, 0, 0.45)), StudioStyle::color("practice"));
    EXPECT_EQ(Drive::toolTip(moment, at(moment, 0, 0.45)), markup);
    EXPECT_EQ(Drive::toolTip(moment, at(moment, 0, 0.35)), "");

    // Neither an empty stretch of a lane nor a right click on a block selects anything; the left
    // click below, at the same point as the right one, does.
    Drive::click(moment, at(moment, 0, 0.35));
    Drive::click(moment, at(moment, 1, 0.35), Qt::RightButton);
    EXPECT_EQ(selected, QStringList());
    Drive::click(moment, at(moment, 1, 0.35));
    EXPECT_EQ(selected, QStringList("m1"));
    EXPECT_EQ(writes, 0);
}

TEST_F(Chronology, TheKeyboardKeepsItsBlockWhileMomentsMove)
{
    pane->setFocus();
    EXPECT_EQ(tabStops(3), QStringList({"Configurer les lignes", "Se questionner, 25 min", enquiry}));
    // Moves from the first block of the card to the next one.
    Drive::press(Qt::Key_Right);
    document.update([](Scenario &whole) {
        const QList<Moment> moments = whole.moments();
        // The focused moment keeps index 1 while its neighbours change. Card, focus and current
        // block must survive, so Return still selects "m1", and Tab goes on through the new order.
        whole.setMoments({moments[3], moments[1], Moment::blank(""), moments[0]});
    });
    EXPECT_TRUE(card(enquiry)->accessibleDescription().startsWith("En classe, Pratiquer, 25 min, L’empreinte"));
    Drive::press(Qt::Key_Return);
    EXPECT_EQ(tabStops(2), QStringList({"Sans titre, 0 min", "Se questionner, 25 min"}));
    EXPECT_EQ(selected, QStringList("m1"));
}

TEST_F(Chronology, MomentsWithoutActivitiesAreListedUnderTheEmptyState)
{
    EXPECT_FALSE(shows("Aucune activité"));
    document.update([](Scenario &whole) { whole.setMoments({Moment::blank(markup)}); });
    EXPECT_TRUE(shows("Aucune activité"));
    // The card can take the focus although it has no block, and Return then has nothing to select.
    card(markup + QString(", 0 min"))->setFocus();
    Drive::press(Qt::Key_Return);
    EXPECT_EQ(selected, QStringList());
}

TEST_F(Chronology, EachSwitchChangesTheLanesAtOnce)
{
    const QPointer sheet = configure();
    Drive::click(sheet, "En classe");
    Drive::click(sheet, "Dimension");
    Drive::chooseMenuItem("Groupe");
    // The one write comes from the first switch; choosing another dimension only changes which
    // switches are listed.
    EXPECT_EQ(writes, 1);
    Drive::click(sheet, "Sous-groupes");
    EXPECT_EQ(writes, 2);

    MomentTimeline *moment = card(enquiry);
    const QImage picture = moment->grab().toImage();
    for (const int lane : {0, 4})
        EXPECT_EQ(picture.pixelColor(at(moment, lane, 0.1)), StudioStyle::color("investigate")) << lane;
    Drive::press(Qt::Key_Tab);
    // Return on a focused switch must close the sheet, not toggle the switch, so the count of
    // writes stays at 2.
    ASSERT_TRUE(qobject_cast<Switch *>(QApplication::focusWidget()));
    Drive::press(Qt::Key_Return);
    EXPECT_TRUE(Drive::waitUntil([&] { return sheet.isNull(); }));
    EXPECT_EQ(writes, 2);
}

TEST_F(Chronology, ASwitchSpringsBackWhileReadOnly)
{
    context.readOnly.set(true);
    auto *online = Drive::find<Switch>(configure(), "En ligne");
    Drive::click(online);
    // The click asks for a write that is refused, so the switch has to go back to what the
    // document says.
    EXPECT_TRUE(online->isChecked());
    EXPECT_EQ(document.get(), SampleScenarios::lesson());
}
