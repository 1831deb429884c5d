/*
 * Pins down the three-way merge with small tables of base, local, remote and expected result.
 * Single values are wrapped in the metadata of a blank scenario by `withMeta`, while `parsed`
 * takes a whole scenario from JSON. Further tests cover view state, the order of ids, and
 * `changedFocus`, which names the place an edit touched.
 */
#include "model/ScenarioMerge.h"

#include "model/Pedagogy.h"
#include "support/SampleScenarios.h"
#include "support/Testing.h"

using namespace ScenarioMerge;

namespace {

// Stands for a key that is not there, which differs from the text "null", a key holding a JSON
// null.
constexpr const char *absent = nullptr;

Scenario withMeta(const QString &key, const char *value)
{
    Scenario scenario = Scenario::blank();
    if (value != absent)
        scenario.setMetaValue(key, json(value));
    return scenario;
}

// Wraps the JSON as it is, so malformed shapes reach the code under test.
Scenario parsed(const char *text)
{
    return {json(text).toObject()};
}

}

TEST(ScenarioMerge, SettlesAValueByItsKind)
{
    // Where both sides changed the same thing, the local one wins, even by removing it. Texts
    // merge word by word and objects key by key. Lists of strings act as sets, with both spellings
    // of "é" taken as one, and the local spelling is kept. Items with ids are paired by id, and an
    // edited item outlives its removal on the other side. A repeated string, a missing id or a
    // repeated id rules out such pairing, and the whole local list is taken.
    const struct
    {
        const char *base, *local, *remote, *merged;
    } cases[] = {
        {"7", "6", "8", "6"},
        {"7", "6", R"("huit")", "6"},
        {"7", absent, "8", absent},
        {"7", "6", absent, "6"},
        {"7", "null", absent, "null"},
        {absent, R"("A")", R"("B")", R"("A")"},
        {R"("a b")", R"("A b")", R"("a B")", R"("A B")"},
        {R"("a")", R"("b")", R"("c")", R"("b")"},
        {R"({"a":1,"b":1,"c":1})", R"({"a":2,"b":1,"c":1})", R"({"a":1,"b":3,"d":4})", R"({"a":2,"b":3,"d":4})"},
        {"1", R"({"a":1})", R"({"b":2})", R"({"a":1,"b":2})"},
        // Sets of strings.
        {R"(["a","b"])", R"(["a","b","c"])", R"(["b","d"])", R"(["b","c","d"])"},
        {absent, R"(["b","é"])", R"(["a","e\u0301"])", R"(["b","é","a"])"},
        {R"(["a"])", "[]", R"(["a","b"])", R"(["b"])"},
        {R"(["a"])", R"(["b","b"])", R"(["a","c"])", R"(["b","b"])"},
        // Items with ids.
        {R"([{"id":"x"},{"id":"y"}])", R"([{"id":"x","a":1}])", R"([{"id":"y","b":2}])",
         R"([{"id":"y","b":2},{"id":"x","a":1}])"},
        {R"([{"id":"x"},{"id":"y"}])", R"([{"id":"y","a":1}])", R"([{"id":"x"},{"id":"y","b":2}])",
         R"([{"id":"y","a":1,"b":2}])"},
        {"[]", R"([{"a":1}])", R"([{"id":"y"}])", R"([{"a":1}])"},
        {"[]", R"([{"id":"x"}])", R"([{"id":"y"},{"id":"y"}])", R"([{"id":"x"}])"},
    };
    for (const auto &[base, local, remote, merged] : cases)
        EXPECT_EQ(merge(withMeta("k", base), withMeta("k", local), withMeta("k", remote)), withMeta("k", merged));
}

TEST(ScenarioMerge, NeverGluesTwoIdentifiersTogether)
{
    // "onsite" and "online" share letters, so merging them as text could produce an id that does
    // not exist. The second half checks that a choice made only remotely still joins a local
    // change elsewhere.
    const auto expectLocalWins = [](const auto &with) {
        EXPECT_EQ(merge(with(""), with("onsite"), with("online")), with("onsite"));
        Scenario renamed = with("");
        Scenario both = with("online");
        renamed.setMetaValue("name", "Autre");
        both.setMetaValue("name", "Autre");
        EXPECT_EQ(merge(with(""), renamed, with("online")), both);
    };
    for (const QString key : {"modeDelivery", "schoolSystem", "schoolLevel"})
        expectLocalWins([&](const char *id) { return withMeta(key, JSON::compact(id).constData()); });
    // Runs over the whole list of choice fields, so a new one is covered without a change here.
    for (const ChoiceField &field : Pedagogy::fields()) {
        expectLocalWins([&](const char *id) {
            return SampleScenarios::withActivityValue(SampleScenarios::generated(1), "a0", field.key, id);
        });
    }
    for (const QString key : {"category", "categoryLabel", "verb"}) {
        expectLocalWins([&](const char *id) {
            // Both sides give the slider the same id, so the merge pairs them and gets down to the
            // single key.
            return withMeta("sliders", JSON::compact(JSONArray{JSONObject{{"id", "o"}, {key, id}}}).constData());
        });
    }
}

TEST(ScenarioMerge, KeepsTheLocalViewStateOnlyWhenAsked)
{
    const Scenario base = parsed(R"({"topPanelCollapsed":true,"meta":{"name":"A","boardLayout":"list"},
        "sessions":[{"id":"m","title":"A","notesExpanded":false,"activities":[]}]})");
    const Scenario remote = parsed(R"({"topPanelCollapsed":false,"allNotesExpanded":true,
        "meta":{"name":"B","boardLayout":"grid"},
        "sessions":[{"id":"m","title":"B","notesExpanded":true,"activities":[]}]})");
    const Scenario kept = parsed(R"({"topPanelCollapsed":true,"meta":{"name":"B","boardLayout":"list"},
        "sessions":[{"id":"m","title":"B","notesExpanded":false,"activities":[]}]})");

    // The names come from the remote side, the folding and layout from the local one.
    // `allNotesExpanded` exists only remotely and is not taken over.
    EXPECT_EQ(merge(base, base, remote, ViewState::KeptLocal), kept);
    // `kept` has the same view state as the base, so here the remote changes to it pass.
    EXPECT_EQ(merge(base, kept, remote, ViewState::Merged), remote);
    EXPECT_EQ(withoutViewState(remote), withoutViewState(kept));
    EXPECT_NE(withoutViewState(base), withoutViewState(kept));
}

TEST(ScenarioMerge, RemovingViewStateLeavesOddShapesAlone)
{
    // A flag is removed whatever its type, while a text in place of the metadata and a number
    // among the sessions stay.
    EXPECT_EQ(withoutViewState(parsed(R"({"intentionsCollapsed":true,"meta":"m","sessions":[1,{"notesExpanded":1}]})")),
              parsed(R"({"meta":"m","sessions":[1,{}]})"));
}

TEST(ScenarioMerge, OrdersIdsAfterTheSideThatReordered)
{
    // If one side alone reordered, its order holds and the other's additions go next to their
    // neighbour: "d" follows "c" to the front. If both did, the local order wins. A repeated id
    // counts once. Ids in neither list come last, "k10" before "k2" because they sort as text.
    const struct
    {
        QString base, local, remote, merged;
    } cases[] = {
        {"a b c", "a b c d", "a b c e", "a b c e d"},
        {"a b c", "a b c", "y z a b c", "y z a b c"},
        {"a b c", "a b c d", "c a b", "c d a b"},
        {"a b c", "b a c", "a c b", "b a c"},
        {"a b c", "a c", "a b x c", "a x c"},
        {"a b c", "c a a", "c", "c a b"},
        {"a", "a", "a", "a k10 k2"},
    };
    for (const auto &[base, local, remote, merged] : cases) {
        const QStringList ids = merged.split(' ');
        // The expected ids also serve as the set to arrange; only their order is under test.
        EXPECT_EQ(order(base.split(' '), local.split(' '), remote.split(' '), {ids.begin(), ids.end()}), ids);
    }
}

TEST(ScenarioMerge, NamesTheFirstChangedField)
{
    // The replacements below act on this text and change each occurrence, so what they look for
    // must appear only once.
    const QByteArray before = R"({"topPanelCollapsed":true,"meta":{"boardLayout":"list","name":"N"},"sessions":[
        {"id":"m","notesExpanded":false,"title":"T","activities":[]},
        {"id":"n","activities":[{"id":"a","duration":5,"notes":""}]}]})";
    // An activity is named before a moment, and a moment before the scenario, even if several
    // changed. A new item, or one with a new id, is named without a field. View state and a
    // removed activity give no focus.
    const struct
    {
        QList<std::pair<QByteArray, QByteArray>> replacements;
        std::optional<QString> focus;
    } cases[] = {
        {{{R"(5,"notes":"")", R"(6,"notes":"x")"}}, "activity:a:duration"},
        {{{R"("notes":"")", R"("notes":"","x":null)"}, {"\"T\"", "\"U\""}}, "activity:a:x"},
        {{{"[]", R"([{"id":"b"}])"}}, "activity:b:"},
        {{{"\"T\"", "\"U\""}, {"\"N\"", "\"O\""}}, "moment:m:title"},
        {{{"\"m\"", "\"p\""}}, "moment:p:"},
        {{{"\"N\"", "\"O\""}, {"list", "grid"}}, "scenario::name"},
        {{{"false", "0"}, {"true", "0"}, {"list", "grid"}}, std::nullopt},
        {{{R"({"id":"a","duration":5,"notes":""})", ""}}, std::nullopt},
    };
    for (const auto &[replacements, focus] : cases) {
        QByteArray after = before;
        for (const auto &[from, to] : replacements)
            after.replace(from, to);
        EXPECT_EQ(changedFocus(parsed(before.constData()), parsed(after.constData())), focus) << after.constData();
    }
}
