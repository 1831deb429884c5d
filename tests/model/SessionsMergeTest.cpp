/*
 * Checks the three-way merge of moments and activities, with each scenario written as a one-line
 * outline. The tables compare whole scenarios, so order, parent and edited fields are all verified
 * at once.
 */
#include "model/ScenarioMerge.h"
#include "support/Testing.h"

namespace {

/// The first letter is the id. A "*" stands for edited notes, a "+" for an edited title, a "^" for view state.
JSONObject record(const QString &word)
{
    // The marks are independent and can be combined: "a*+" has both its notes and its title
    // edited.
    return {{"id", word.first(1)},
            {"notes", word.contains('*')},
            {"title", word.contains('+')},
            {"notesExpanded", word.contains('^')}};
}

/// "M a b, N c" is a moment M with the activities a and b, then a moment N with the activity c.
Scenario outlined(const QString &outline)
{
    JSONArray sessions;
    for (const QString &part : outline.split(", ")) {
        // The first word is taken out as the moment, so the rest are its activities. "P" alone
        // gives a moment with an empty list.
        QStringList words = part.split(' ');
        JSONObject moment = record(words.takeFirst());
        JSONArray activities;
        std::ranges::transform(words, std::back_inserter(activities), record);
        moment.set("activities", activities);
        sessions.append(moment);
    }
    return {{{"sessions", sessions}}};
}

}

TEST(SessionsMerge, FollowsMovesAdditionsAndDeletions)
{
    const Scenario base = outlined("M a b, N c d, P");
    const struct
    {
        const char *rule;
        // A deletion wins over an untouched record but loses to an edit or a move on the other
        // side. View state is no edit, so "M^" stays deleted. A deleted moment that was filled
        // comes back with the new activity only: "M a b x" gives "M x". When both sides move or
        // reorder the same thing, the local place wins; when both append, the remote addition
        // comes first.
        QString local, remote, merged;
    } cases[] = {
        {"both edit", "M+ a* b, N c d, P", "M* a+ b, N c d, P", "M*+ a*+ b, N c d, P"},
        {"edited and moved", "M a* b, N c d, P", "M b, N c a d, P", "M b, N c a* d, P"},
        {"moved and edited", "M b, N a c d, P", "M a* b, N c d, P", "M b, N a* c d, P"},
        {"moved apart", "M b, N c d, P a", "M b, N a c d, P", "M b, N c d, P a"},
        {"deleted and untouched", "M b, N c d, P", "M a b, N c, P", "M b, N c, P"},
        {"deleted and edited", "M b, N c* d, P", "M a* b, N d, P", "M a* b, N c* d, P"},
        {"deleted and moved", "M b, N c d, P", "M b, N c d, P a", "M b, N c d, P a"},
        {"moment deleted and filled", "N c d, P", "M a x b, N c d, P", "M x, N c d, P"},
        {"moment filled and deleted", "M a b*, N c d, P", "N c d, P", "M b*, N c d, P"},
        {"moment deleted and renamed", "N c d, P", "M+ a b, N c d, P", "M+, N c d, P"},
        {"moment deleted and unfolded", "N c d, P", "M^ a b, N c d, P", "N c d, P"},
        {"both append", "M a b x, N c d, P", "M a b y, N c d, P", "M a b y x, N c d, P"},
        {"added and reordered", "M a b, Q, N c d, P", "P, N d c, M a b", "P, N d c, M a b, Q"},
        {"both reorder", "N c d, M a b, P", "M a b, P, N c d", "N c d, M a b, P"},
    };
    for (const auto &[rule, local, remote, merged] : cases)
        EXPECT_EQ(ScenarioMerge::merge(base, outlined(local), outlined(remote)), outlined(merged)) << rule;
}

TEST(SessionsMerge, AcceptsAnyShape)
{
    const Scenario local{json(R"({"sessions":[{"id":"m"},3]})").toObject()};
    const Scenario remote{json(R"({"sessions":"aucune"})").toObject()};

    // A list that is a string reads as empty, and the bare 3 as a moment without fields. The merge
    // gives both moments an activities list but makes up no id.
    EXPECT_EQ(ScenarioMerge::merge({}, local, remote).fields["sessions"],
              json(R"([{"id":"m","activities":[]},{"activities":[]}])"));
}
