/*
 * Tests the merge with random edits instead of chosen examples. For each seed, one `RandomEditor`
 * derives a local and a remote version from the same base, and the merge of the two must respect a
 * few laws: an unchanged side gives way to the other, edits without a rival survive, and the
 * result passes strict decoding. A failure can be replayed, since the seed is printed with it and
 * decides the edits.
 */
#include "model/Pedagogy.h"
#include "model/ScenarioMerge.h"
#include "support/SampleScenarios.h"
#include "support/Testing.h"

#include <random>

using ScenarioMerge::merge;
using ScenarioMerge::ViewState;

namespace {

/// Edits a scenario as a teacher might, the same way for the same seed.
class RandomEditor
{
public:
    explicit RandomEditor(unsigned seed)
        : m_random(seed)
    {
    }

    Scenario edited(Scenario scenario)
    {
        QList<Moment> moments = scenario.moments();
        // Makes one to eight edits, about a quarter of them on whole moments. They work on the
        // list, which goes back into the scenario at the end.
        for (qsizetype edits = 1 + below(8); edits > 0; --edits) {
            if (below(4) == 0)
                editMoments(moments);
            else
                editActivities(moments);
        }
        scenario.setMoments(moments);
        return scenario;
    }

private:
    // `limit` must be above zero. That holds for the moments because `editMoments` never removes
    // the last one.
    qsizetype below(qsizetype limit) { return qsizetype(m_random() % limit); }
    // The counter runs on between the two calls to `edited`, so ids made for the local and the
    // remote side never coincide.
    QString freshText() { return QString("n%1").arg(++m_counter); }

    void editMoments(QList<Moment> &moments)
    {
        // The moment is taken out first, then dropped, renamed, joined by a new one or just moved.
        // If it was the only one, it is put back instead of dropped.
        Moment moment = moments.takeAt(below(moments.size()));
        const qsizetype kind = below(4);
        if (kind == 0 && !moments.isEmpty())
            return;
        if (kind == 1)
            moment.fields.set("title", freshText());
        if (kind == 2) {
            moments.append(Moment::blank("Ajout"));
            moments.last().fields.set("id", freshText());
        }
        // The added one makes the end of the list a possible place too.
        moments.insert(below(moments.size() + 1), moment);
    }

    /// Takes an activity out, or makes one, then drops it or puts it back anywhere, changed or not.
    void editActivities(QList<Moment> &moments)
    {
        Activity activity = Activity::blank();
        activity.fields.set("id", freshText());
        Moment &source = moments[below(moments.size())];
        // Four times in five an existing activity is used, if the moment has one; otherwise the
        // new one above stands.
        if (QList<Activity> activities = source.activities(); !activities.isEmpty() && below(5) > 0) {
            activity = activities.takeAt(below(activities.size()));
            source.setActivities(activities);
        }
        if (below(5) == 0)
            return;
        if (below(3) > 0)
            editFields(activity);
        Moment &target = below(2) == 0 ? source : moments[below(moments.size())];
        // Read again from the target, which may be the source: the list must no longer contain the
        // activity just taken out, or it would appear twice.
        QList<Activity> activities = target.activities();
        activities.insert(below(activities.size() + 1), activity);
        target.setActivities(activities);
    }

    void editFields(Activity &activity)
    {
        const ChoiceField &field = Pedagogy::fields()[below(Pedagogy::fields().size())];
        activity.fields.set(field.key, field.choices[below(field.choices.size())].id);
        activity.setDuration(double(1 + below(90)));
        activity.setAiasSelection(QStringList{"1", "4", "undecided", "not_applicable"}.at(below(4)));
        // Extends the notes rather than replacing them, so both sides can change the same text.
        activity.fields.set("notes", activity["notes"] + freshText() + '\n');
    }

    std::mt19937 m_random;
    int m_counter = 0;
};

std::optional<Activity> activityOf(const Scenario &scenario, const QString &id)
{
    const QList<Activity> activities = scenario.activities();
    const qsizetype index = indexOfId(activities, id);
    return index < 0 ? std::nullopt : std::optional(activities[index]);
}

/// What `side` added or changed is in the result, unless `other` changed the same activity.
void expectEditsSurvive(const Scenario &base, const Scenario &side, const Scenario &other, const Scenario &merged)
{
    for (const Activity &activity : side.activities()) {
        const std::optional<Activity> original = activityOf(base, activity.id());
        const std::optional<Activity> rival = activityOf(other, activity.id());
        // An activity missing from the base differs from an empty `original`, so additions count
        // as edits. A missing `rival` means the other side removed or never had the activity, and
        // the edit must survive that too.
        if (activity != original && (!rival || rival == original)) {
            EXPECT_TRUE(activityOf(merged, activity.id()) == activity) << qPrintable(activity.id());
        }
    }
}

}

TEST(ScenarioMerge, ObeysItsLawsUnderRandomEdits)
{
    const Scenario base = SampleScenarios::generated(18);
    // Stops after the first seed that fails, so one fault does not fill the log.
    for (unsigned seed = 0; seed < 500 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        RandomEditor editor(seed);
        const Scenario local = editor.edited(base);
        const Scenario remote = editor.edited(base);
        for (const ViewState viewState : {ViewState::Merged, ViewState::KeptLocal}) {
            // With one side equal to the base there is nothing to reconcile, and the other side
            // must come out unchanged.
            EXPECT_EQ(merge(base, local, base, viewState), local);
            EXPECT_EQ(merge(base, base, remote, viewState), remote);

            Scenario merged = merge(base, local, remote, viewState);
            expectEditsSurvive(base, local, remote, merged);
            expectEditsSurvive(base, remote, local, merged);

            // The strict rules refuse an id that appears twice, and also want at least one activity.
            Moment filler = Moment::blank("Fin");
            filler.setActivities({Activity::blank()});
            merged.setMoments(merged.moments() << filler);
            // An empty text means that the strict decoding raised no error.
            EXPECT_EQ(errorOf([&] { return Scenario::decode(JSON::compact(merged.fields), Validation::Strict); }), "");
        }
    }
}
