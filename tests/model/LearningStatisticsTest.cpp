/*
 * Checks how the time of a scenario is divided into coloured slices by type, place and AIAS level,
 * and which colour each learning type has. The slices come from one small lesson whose odd values
 * show what is counted, replaced or left out.
 */
#include "model/LearningStatistics.h"

#include "model/TypeColors.h"
#include "support/Testing.h"

namespace {

// An activity without a duration counts as 10 minutes, while "30", a string, adds nothing, so
// "discuss" and "onsite" get no slice.
Scenario lesson()
{
    return {json(R"({"sessions":[
        {"activities":[
            {"type":"practice","locationMode":"online","aias":{"status":"not_applicable"}},
            {"type":"read","duration":15,"locationMode":"ailleurs","aias":{"status":"specified","level":2}}]},
        {"activities":[
            {"type":"read","duration":20.5,"aias":{"status":"specified","level":6}},
            {"type":"discuss","duration":"30","locationMode":"onsite"}]}]})")
                .toObject()};
}

}

TEST(LearningStatistics, TypesComeInListOrderInTheirOwnColours)
{
    // "read" comes first although the lesson starts with "practice", and adds 15 + 20.5 = 35.5.
    EXPECT_EQ(LearningStatistics::slices(lesson(), "type", Pedagogy::types()),
              (QList<LearningSlice>{{"read", "Lire / Regarder / Écouter", 35.5, 0x4FD1C5},
                                    {"practice", "Pratiquer", 10, 0xB98AF0}}));
}

TEST(LearningStatistics, OtherChoicesKeepTheColourOfTheirPlaceInTheFullList)
{
    // The unknown place "ailleurs" and the missing one are left out.
    EXPECT_EQ(LearningStatistics::slices(lesson(), "locationMode", Pedagogy::locations()),
              (QList<LearningSlice>{{"online", "En ligne", 10, 0xB997A5}}));
    // Level 6 is outside the scale, so its 20.5 minutes count as undecided.
    EXPECT_EQ(LearningStatistics::aias(lesson()),
              (QList<LearningSlice>{{"2", "AIAS 2", 15, 0x91B6A0},
                                    {"undecided", "À définir", 20.5, 0xD7BD95},
                                    {"not_applicable", "Non pertinent", 10, 0x477E99}}));
}

TEST(StudioStyle, EveryLearningTypeHasItsColourAndAnyOtherIdThatOfUndefined)
{
    // Exports and the board must agree on these, in light and dark alike.
    const std::pair<QString, quint32> cases[] = {
        {"undefined", 0xC4C9D1}, {"read", 0x4FD1C5},    {"investigate", 0xF28B88}, {"practice", 0xB98AF0},
        {"produce", 0x8FD16A},   {"discuss", 0x6AA8F2}, {"collaborate", 0xF0B242}, {"Read", 0xC4C9D1},
        {"", 0xC4C9D1},          {"whole", 0xC4C9D1},
    };
    // Ids must match exactly: "Read" with a capital gets the colour of "undefined".
    for (const auto &[type, colour] : cases)
        EXPECT_EQ(StudioStyle::hex(type), colour) << qPrintable(type);
}
