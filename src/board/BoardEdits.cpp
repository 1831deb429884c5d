/*
 * Edits a scenario by taking its list of moments out, changing that copy and setting it back. Two
 * helpers find the position of an id, one among the moments and one among the activities of each
 * moment, and hand the list to an edit. Swapping, removing and duplicating are generic over the
 * list, so moments and activities share them.
 */
#include "board/BoardEdits.h"

#include "core/Uuid.h"

namespace {

/// Lets `edit` change the list of moments, given the position of the one with this id.
void editMoments(Scenario &scenario, const QString &id, const auto &edit)
{
    QList<Moment> moments = scenario.moments();
    const qsizetype index = indexOfId(moments, id);
    if (index < 0)
        return;
    edit(moments, index);
    scenario.setMoments(moments);
}

/// Lets `edit` change the list that holds the activity with this id, given its position.
void editActivities(Scenario &scenario, const QString &id, const auto &edit)
{
    QList<Moment> moments = scenario.moments();
    for (Moment &moment : moments) {
        // This list is a copy, so a change goes back in two steps: the activities into their
        // moment, then the moments into the scenario.
        QList<Activity> activities = moment.activities();
        if (const qsizetype index = indexOfId(activities, id); index >= 0) {
            edit(activities, index);
            moment.setActivities(activities);
            scenario.setMoments(moments);
            return;
        }
    }
}

auto swapping(int offset)
{
    return [offset](auto &records, qsizetype index) {
        // At index 0 an offset of -1 gives -1, and at index 2 of 3 an offset of 1 gives 3; both
        // fall outside and leave the order alone.
        if (index + offset >= 0 && index + offset < records.size())
            records.swapItemsAt(index, index + offset);
    };
}

auto removing(const QString &id)
{
    // Goes by id rather than by the position it is given, so the list loses every record that
    // carries the id.
    return [id](auto &records, qsizetype) { records.removeIf([&](const auto &record) { return record.id() == id; }); };
}

Activity copyOf(Activity activity)
{
    activity.fields.set("id", Uuid::fresh());
    return activity;
}

Moment copyOf(Moment moment)
{
    QList<Activity> activities = moment.activities();
    // The activities need fresh ids too, or the copy would share them with the original and an
    // edit by id would reach whichever comes first.
    for (Activity &activity : activities)
        activity = copyOf(activity);
    moment.setActivities(activities);
    moment.fields.set("id", Uuid::fresh());
    moment.fields.set("title", moment["title"] + " — copie");
    return moment;
}

constexpr auto duplicating = [](auto &records, qsizetype index) { records.insert(index + 1, copyOf(records[index])); };

}

QString BoardEdits::addMoment(Scenario &scenario)
{
    QList<Moment> moments = scenario.moments();
    moments.append(Moment::blank("Moment " + QString::number(moments.size() + 1)));
    scenario.setMoments(moments);
    return moments.last().id();
}

void BoardEdits::duplicateMoment(Scenario &scenario, const QString &id)
{
    editMoments(scenario, id, duplicating);
}

void BoardEdits::moveMoment(Scenario &scenario, const QString &id, int offset)
{
    editMoments(scenario, id, swapping(offset));
}

void BoardEdits::removeMoment(Scenario &scenario, const QString &id)
{
    editMoments(scenario, id, removing(id));
}

void BoardEdits::addActivity(Scenario &scenario, const QString &momentID)
{
    editMoments(scenario, momentID, [](QList<Moment> &moments, qsizetype index) {
        moments[index].setActivities(moments[index].activities() << Activity::blank());
    });
}

void BoardEdits::duplicateActivity(Scenario &scenario, const QString &id)
{
    editActivities(scenario, id, duplicating);
}

void BoardEdits::moveActivity(Scenario &scenario, const QString &id, int offset)
{
    editActivities(scenario, id, swapping(offset));
}

void BoardEdits::removeActivity(Scenario &scenario, const QString &id)
{
    editActivities(scenario, id, removing(id));
}
