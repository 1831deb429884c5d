/*
 * Checks how a ScenarioDocument is read from a file's bytes and written back: its hidden keys are
 * taken out of the scenario, and some return on saving. Small JSON texts with chosen keys cover
 * the reading, and a scenario at the size limit covers the writing.
 */
#include "support/DocumentTesting.h"

namespace {

ScenarioDocument withKeys(const QByteArray &members)
{
    return ScenarioDocument::fromData(R"({"meta": {}, "sessions": [], "autre": "a/b", )" + members + "}", "x.json");
}

/// Many short values, so that indentation more than doubles the size.
Scenario ofCompactSize(qsizetype bytes)
{
    Scenario scenario = Scenario::blank();
    scenario.fields.set("values", JSONArray(1000, 1));
    scenario.fields.set("padding", "");
    // Each x adds one byte, so filling up the measured rest gives exactly the size asked for,
    // which must not be below the size without padding.
    scenario.fields.set("padding", QString(bytes - JSON::compact(scenario.fields).size(), 'x'));
    return scenario;
}

}

TEST(ScenarioDocument, HiddenKeysLeaveTheScenarioAndOnlyTwoComeBack)
{
    const JSONObject bare = json(R"({"meta": {}, "sessions": [], "autre": "a/b"})").toObject();

    const ScenarioDocument fresh = withKeys(R"("_trevaluneUpload": true, "_trevaluneStart": "assistant")");
    EXPECT_EQ(fresh, (ScenarioDocument{{bare}, true, true, std::nullopt, true}));
    EXPECT_EQ(fresh.data(), withKeys(R"("_trevaluneUpload": true)").data());
    EXPECT_EQ(JSON::parse(fresh.data())["_trevaluneUpload"], JSONValue(true));

    const ScenarioDocument linked = withKeys(R"("_trevaluneUpload": true,
        "_trevaluneMac": {"id": "3f2504e0-4f89-41d3-9a0c-0305e82c3301", "accountKey": "compte-a"})");
    // The link to an account wins over the upload key, which is neither kept nor written again.
    EXPECT_EQ(linked, (ScenarioDocument{{bare}, true, false, someIdentity, false}));
    JSONObject saved = bare;
    // The id was read in small letters and is written in capitals.
    saved.set("_trevaluneMac", json(R"({"id": "3F2504E0-4F89-41D3-9A0C-0305E82C3301", "accountKey": "compte-a"})"));
    EXPECT_EQ(linked.data(), JSON::pretty(saved));

    for (const char *ignored :
         {R"("_trevaluneUpload": 1)", R"("_trevaluneUpload": "true")", R"("_trevaluneStart": "Assistant")",
          R"("_trevaluneMac": "x")", R"("_trevaluneMac": {"id": "x", "accountKey": "a"})",
          R"("_trevaluneMac": {"id": "3F2504E0-4F89-41D3-9A0C-0305E82C3301"})"})
        EXPECT_EQ(withKeys(ignored), (ScenarioDocument{{bare}, true})) << ignored;
}

TEST(ScenarioDocument, WhateverIsWrittenCanBeOpenedAgain)
{
    const Scenario largest = ofCompactSize(Scenario::maximumBytes);
    EXPECT_TRUE(ScenarioDocument::fromData(fileOf(largest), "x.json").scenario == largest);
    // The scenario already fills the limit, so the link has no room left.
    EXPECT_EQ(errorOf([&] { return fileOf(largest, someIdentity); }), "Le document dépasse 20 Mo.");
}
