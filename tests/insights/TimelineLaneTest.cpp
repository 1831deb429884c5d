/*
 * Tests which lanes a scenario shows and where the activities of a moment fall in them. Lanes come
 * from stored entries, each a type and a value to match, and malformed entries are skipped without
 * an error. Blocks are placed as shares of the moment's whole time, so that the same instant lines
 * up in each lane.
 */
#include "insights/TimelineBlock.h"
#include "support/Testing.h"

namespace {

Scenario withLanes(const char *entries)
{
    return {{{"partitionLineConfig", json(entries)}}};
}

QStringList labelsOf(const Scenario &scenario)
{
    QStringList labels;
    for (const TimelineLane &lane : TimelineLanes::shown(scenario))
        labels.append(lane.label);
    return labels;
}

}

TEST(TimelineLanes, ReadsStoredEntriesLeniently)
{
    // A scenario that stores no lanes gets these five, but a stored value that is not a list gives
    // none.
    EXPECT_EQ(labelsOf(Scenario::blank()), QStringList({"En classe", "Sur site", "En ligne", "Hybride", "Autre"}));
    EXPECT_EQ(labelsOf(withLanes(R"("all")")), QStringList());
    // An entry needs both a type and a value, and only a real false hides it: the text "false"
    // does not. Without a label the value is shown, hence "d", while a label that is not text
    // comes out empty.
    EXPECT_EQ(labelsOf(withLanes(R"([3, {"type": "a"}, {"value": "b"}, {"type": "a", "value": "c", "visible": false},
                                     {"type": "a", "value": "d", "visible": "false"},
                                     {"type": "a", "value": "e", "label": 5}])")),
              QStringList({"d", ""}));
}

TEST(TimelineLanes, ASwitchReplacesItsOwnEntriesAndKeepsTheOthers)
{
    const auto scenario = Binding<Scenario>::holding(withLanes(
        R"([{"type": "syncMode", "value": "sync", "visible": false}, 3, {"type": "syncMode", "value": "sync"},
            {"type": "groupMode", "value": "sync"}])"));
    const auto isShown = TimelineLanes::isShown(scenario, "syncMode", Pedagogy::rhythms().first());
    // One entry hides this lane and a later one shows it; the lane counts as shown.
    EXPECT_TRUE(isShown.get());

    isShown.set(false);
    EXPECT_FALSE(isShown.get());
    // Both entries for the lane give way to a single one at the end. The group entry has the same
    // value but another type, so it stays, as does the stray 3.
    EXPECT_EQ(scenario.get(), withLanes(R"([3, {"type": "groupMode", "value": "sync"},
        {"type": "syncMode", "value": "sync", "label": "Synchrone", "visible": false}])"));
}

TEST(TimelineBlock, BlocksOfAllLanesLineUpInTime)
{
    const Moment moment{{json(R"({"activities": [
        {"type": "read", "duration": 22.5, "locationMode": "online", "groupMode": "whole"},
        {"type": "read", "duration": "30", "locationMode": "online"},
        {"type": "read", "duration": 7.5, "locationMode": "elsewhere"},
        {"type": "undefined", "locationMode": "online"}]})")
                             .toObject()}};
    using Placement = std::tuple<QString, qsizetype, double, double>;
    QList<Placement> placements;
    // The moment lasts 40 minutes: 22.5, 0 for the text "30", 7.5, and 10 for the activity without
    // a duration. The first block takes 22.5 / 40 = 0.5625, once in each lane it matches. The
    // third activity has no lane here but still takes its time, so the last block starts at 30 /
    // 40 = 0.75.
    for (const TimelineBlock &block : TimelineBlock::of(moment, {{"locationMode", "online"}, {"groupMode", "whole"}}))
        placements.append({block.face(), block.lane, block.start, block.share});
    const QList<Placement> expected{
        {"LIR 22,5m", 0, 0, 0.5625}, {"LIR 22,5m", 1, 0, 0.5625}, {"À D 10m", 0, 0.75, 0.25}};
    EXPECT_EQ(placements, expected);
}
