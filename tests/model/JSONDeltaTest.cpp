/*
 * Checks that a delta between two JSON trees rebuilds the target exactly and stays small when
 * little changed. `JSONDelta::between` makes the delta and `appliedTo` replays it on the tree it
 * was made from. Results are compared through `exactly`, as JSON text rather than as values.
 */
#include "model/JSONDelta.h"

#include "core/JSON.h"
#include "support/Testing.h"

namespace {

/// Compared by their text, which keeps every code unit and the spelling of every key.
QByteArray exactly(const JSONValue &value)
{
    return JSON::compact(value);
}

}

TEST(JSONDelta, GivesBackTheVeryTree)
{
    const QString longText = QString("Une ligne de texte.\n").repeated(2000);
    const JSONObject activity{{"id", "a1"}, {"title", "Lire"}, {"duration", 20}};
    // Several pairs aim at the edges of a comparison from both ends. In "aaaa" to "aa" the common
    // start and the common end overlap and must not be counted twice. The two emoji share their
    // first UTF-16 unit, so the difference falls inside a surrogate pair. The two spellings of "é"
    // look alike, and 0.0 equals -0.0 as a number, so a loose comparison would see no change.
    const struct
    {
        JSONValue from, to;
    } cases[] = {
        {JSONObject{{"a", 1}}, JSONObject{{"a", 1}}},
        {JSONObject{{"a", 1}}, JSONObject{{"a", 2}, {"b", true}}},
        {JSONObject{{"a", 1}, {"b", "x"}}, JSONObject{{"b", "x"}}},
        {JSONObject{{"a", JSONObject{{"b", 1}}}}, JSONObject{{"a", JSONArray{1, 2}}}},
        {JSONObject{{"t", longText}}, JSONObject{{"t", longText + "a"}}},
        {JSONObject{{"t", longText}}, JSONObject{{"t", "a" + longText}}},
        {JSONObject{{"t", longText}}, JSONObject{{"t", QString(longText).insert(20'000, "ajout")}}},
        {JSONObject{{"t", longText}}, JSONObject{{"t", QString(longText).remove(100, 30'000)}}},
        {JSONObject{{"t", "aaaa"}}, JSONObject{{"t", "aa"}}},
        {JSONObject{{"t", "abab"}}, JSONObject{{"t", "ab"}}},
        {JSONObject{{"t", "x\U0001F600y"}}, JSONObject{{"t", "x\U0001F601y"}}},
        {JSONObject{{"t", "é"}}, JSONObject{{"t", "e\u0301"}}},
        {JSONObject{{"é", 1}}, JSONObject{{"e\u0301", 1}}},
        {JSONObject{{"n", 0.0}}, JSONObject{{"n", -0.0}}},
        {JSONObject{{"n", 1}}, JSONObject{{"n", "1"}}},
        {JSONObject{{"f", true}}, JSONObject{{"f", false}}},
        {JSONObject{{"v", nullptr}}, JSONObject{{"v", JSONObject{}}}},
        {JSONArray{activity, activity}, JSONArray{activity}},
        {JSONArray{1, 2, 3, 4}, JSONArray{1, 5, 6, 4}},
        {JSONArray{1, 2, 3}, JSONArray{0, 1, 2, 3, 4}},
        {JSONArray{1, 2, 3}, JSONArray{3, 2, 1}},
        {JSONArray{JSONObject{{"t", longText}}}, JSONArray{JSONObject{{"t", longText + "!"}}, 2}},
        {JSONArray{}, JSONArray{JSONArray{}}},
        {JSONObject{{"s", JSONArray{JSONObject{{"a", JSONArray{activity}}}}}},
         JSONObject{{"s", JSONArray{JSONObject{{"a", JSONArray{JSONObject(activity).without({"title"})}}}}}}},
        {"texte", 12},
    };
    // Each pair runs in both directions, so an insertion is also tested as a removal.
    for (const auto &[from, to] : cases) {
        EXPECT_EQ(exactly(JSONDelta::between(from, to).appliedTo(from)), exactly(to))
            << exactly(to).left(200).toStdString();
        EXPECT_EQ(exactly(JSONDelta::between(to, from).appliedTo(to)), exactly(from))
            << exactly(from).left(200).toStdString();
    }
}

TEST(JSONDelta, HoldsOnlyWhatChanged)
{
    // The line has 20 characters, so this makes a text of 1,000,000.
    const QString longText = QString("Une ligne de texte.\n").repeated(50'000);
    JSONArray activities;
    for (int index = 0; index < 1000; ++index)
        activities.append(JSONObject{{"id", QString("a%1").arg(index)}, {"description", "Court."}});
    activities[500] = JSONObject{{"id", "a500"}, {"description", longText}};
    const JSONObject before{{"activities", activities}, {"name", "Plan"}};

    // `before` keeps the old list, because `activities` is changed only after being copied into
    // it.
    JSONObject after = before;
    activities[500] = JSONObject{{"id", "a500"}, {"description", QString(longText).insert(400'000, "abc")}};
    after.set("activities", activities);

    const JSONDelta typed = JSONDelta::between(before, after);
    // Three letters typed into one text among 1000 activities must cost less than 1000 bytes, far
    // less than the text itself.
    EXPECT_LT(typed.bytes(), 1000);
    EXPECT_EQ(exactly(typed.appliedTo(before)), exactly(after));
    EXPECT_LT(JSONDelta::between(after, before).bytes(), 1000);
    // A separate but equal copy must give an empty delta.
    EXPECT_TRUE(JSONDelta::between(before, JSONObject(before)).isEmpty());
}
