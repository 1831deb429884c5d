/*
 * Checks that an edited outcome is written back to the right entry of a list that may have changed
 * since it was opened. Keys taken from the opened list identify an entry by its id or, failing
 * that, by its content. A revision of a missing outcome restores it at the end, whereas a plain
 * write to one is dropped.
 */
#include "insights/LearningOutcomes.h"

#include "support/Testing.h"

TEST(LearningOutcomes, ARevisionFindsItsOutcomeOrComesBackAtTheEnd)
{
    struct Case
    {
        const char *name;
        const char *whenOpened; ///< The second outcome is the one being edited.
        const char *whenSaved;
        const char *expected;
    };
    // Twins share an id, so their order must tell them apart: the second stays the second. In "no
    // objects" the entry 2 becomes an object, since a number cannot hold a verb.
    const QList<Case> cases{
        {"moved and changed", R"([{"id": "a"}, {"id": "b"}])", R"([{"id": "b", "extra": 1}, {"id": "a"}])",
         R"([{"id": "b", "extra": 1, "verb": "Citer"}, {"id": "a"}])"},
        {"gone", R"([{"id": "a"}, {"id": "b", "extra": 1}])", R"([{"id": "a"}, {"id": "c"}])",
         R"([{"id": "a"}, {"id": "c"}, {"id": "b", "extra": 1, "verb": "Citer"}])"},
        {"no id, moved", R"([{"text": "a"}, {"text": "b"}])", R"([{"text": "b"}, {"text": "a"}])",
         R"([{"text": "b", "verb": "Citer"}, {"text": "a"}])"},
        {"no id, replaced", R"([{"text": "a"}, {"text": "b"}])", R"([{"text": "a"}, {"text": "c"}])",
         R"([{"text": "a"}, {"text": "c"}, {"text": "b", "verb": "Citer"}])"},
        {"twins", R"([{"id": "a"}, {"id": "a"}])", R"([{"id": "a"}, {"id": "a"}])",
         R"([{"id": "a"}, {"id": "a", "verb": "Citer"}])"},
        {"no objects", "[1, 2]", "[1, 2]", R"([1, {"verb": "Citer"}])"},
    };
    for (const Case &each : cases) {
        const JSONArray opened = json(each.whenOpened).toArray();
        JSONArray outcomes = json(each.whenSaved).toArray();
        // The key comes from the list as opened, but the change goes into the list as saved. The
        // opened outcome is passed along so that it can be restored with its other fields, such as
        // "extra" in the case "gone".
        LearningOutcomes::revise(outcomes, LearningOutcomes::keys(opened)[1], {{opened[1].toObject()}},
                                 {{"verb", "Citer"}});
        EXPECT_EQ(JSONValue(outcomes), json(each.expected)) << each.name;
    }
}

TEST(LearningOutcomes, AWriteToAnOutcomeThatIsGoneIsDropped)
{
    const auto scenario = Binding<Scenario>::holding({json(R"({"meta": {"sliders": "none"}})").toObject()});
    const Scenario before = scenario.get();
    // Even the odd value "none" must stay: turning it into an empty list would already be a
    // change.
    LearningOutcomes::outcome(LearningOutcomes::list(scenario), {"a"}).set({{{{"text", "Perdu"}}}});
    EXPECT_EQ(scenario.get(), before);
}
