/*
 * Makes bindings to single parts of a scenario: a moment, an activity, the title, or whether the
 * intentions show. Each binding is a pair of functions, one reading the part out of the whole and
 * one writing it back. Items are found by id on each use, so a binding follows its item when edits
 * move it. If the item is gone, reading gives an empty record and writing does nothing.
 */
#include "model/ScenarioBindings.h"

namespace {

JSONArray sessionsOf(const Scenario &scenario)
{
    return scenario.fields[QStringLiteral("sessions")].toArray();
}

JSONArray activitiesOf(const JSONValue &moment)
{
    return moment[QStringLiteral("activities")].toArray();
}

/// Finds an item by id. Every field on screen looks for its item after every edit, and the item has
/// seldom moved, so the place where it was last seen is tried first.
class Locator
{
public:
    explicit Locator(QString id)
        : m_id(std::move(id))
    {
    }

    /// On success `moment` is the item's position.
    bool findMoment(const JSONArray &sessions) { return findIn(sessions, moment); }

    /// On success `moment` and `activity` are the item's position.
    bool findActivity(const JSONArray &sessions)
    {
        // The remembered moment may lie past the end after a deletion, hence value() here; in the
        // loop below the index is in range.
        if (findIn(activitiesOf(sessions.value(moment)), activity))
            return true;
        // After a failed search the moment equals the number of sessions, so the next call finds
        // nothing at the old place and starts over from the first moment.
        for (moment = 0; moment < sessions.size(); ++moment) {
            if (findIn(activitiesOf(sessions[moment]), activity))
                return true;
        }
        return false;
    }

    qsizetype moment = 0;
    qsizetype activity = 0;

private:
    bool findIn(const JSONArray &items, qsizetype &index) const
    {
        const auto isWanted = [this](const JSONValue &item) { return item[QStringLiteral("id")].toString() == m_id; };
        // If the item was last seen at 2 and now sits at 4, the check at 2 fails and the scan
        // stores 4 for next time. Without a match the index becomes the size of the list, which
        // the return below reads as failure.
        if (index >= items.size() || !isWanted(items[index]))
            index = std::ranges::find_if(items, isWanted) - items.begin();
        return index < items.size();
    }

    QString m_id;
};

/// The moment at which `find` stops in its search for this id.
Binding<Moment> momentFoundBy(bool (Locator::*find)(const JSONArray &), const Binding<Scenario> &scenario,
                              const QString &id)
{
    // Reading and writing share one locator, so a place found by the one speeds up the other.
    const auto place = std::make_shared<Locator>(id);
    const auto read = [place, find](const Scenario &whole) {
        const JSONArray sessions = sessionsOf(whole);
        return std::invoke(find, place, sessions) ? Moment{{sessions[place->moment].toObject()}} : Moment();
    };
    const auto write = [place, find](Scenario &whole, const Moment &moment) {
        JSONArray sessions = sessionsOf(whole);
        // The scenario may have changed since the last read, so the place is checked again before
        // anything is overwritten.
        if (!std::invoke(find, place, sessions))
            return;
        sessions[place->moment] = moment.fields;
        whole.fields.set("sessions", sessions);
    };
    return scenario.part(read, write);
}

}

Binding<Moment> ScenarioBindings::moment(const Binding<Scenario> &scenario, const QString &id)
{
    return momentFoundBy(&Locator::findMoment, scenario, id);
}

Binding<Moment> ScenarioBindings::momentHolding(const Binding<Scenario> &scenario, const QString &activityID)
{
    // Searching for an activity also sets the position of its moment. The binding thus switches to
    // another moment when the activity moves there.
    return momentFoundBy(&Locator::findActivity, scenario, activityID);
}

Binding<Activity> ScenarioBindings::activity(const Binding<Scenario> &scenario, const QString &id)
{
    const auto place = std::make_shared<Locator>(id);
    const auto read = [place](const Scenario &whole) {
        const JSONArray sessions = sessionsOf(whole);
        if (!place->findActivity(sessions))
            return Activity();
        return Activity{{activitiesOf(sessions[place->moment]).at(place->activity).toObject()}};
    };
    const auto write = [place](Scenario &whole, const Activity &activity) {
        if (!place->findActivity(sessionsOf(whole)))
            return;
        // The position was counted in the JSON arrays, so it fits these lists as long as they hold
        // one record per element, in the same order.
        QList<Moment> moments = whole.moments();
        QList<Activity> activities = moments[place->moment].activities();
        activities[place->activity] = activity;
        // Both lists are copies, so the change is stored from the inside out: the activities into
        // their moment, then the moments into the scenario.
        moments[place->moment].setActivities(activities);
        whole.setMoments(moments);
    };
    return scenario.part(read, write);
}

Binding<QString> ScenarioBindings::name(const Binding<Scenario> &scenario)
{
    return scenario.part(&Scenario::name,
                         [](Scenario &whole, const QString &name) { whole.setMetaValue("name", name); });
}

Binding<bool> ScenarioBindings::intentionsVisible(const Binding<Scenario> &scenario)
{
    // The stored flag says the opposite of the bound value, so both directions negate it. Anything
    // but true in the JSON reads as visible.
    return scenario.part(
        [](const Scenario &whole) { return !whole.fields[QStringLiteral("intentionsCollapsed")].isTrue(); },
        [](Scenario &whole, bool visible) { whole.fields.set("intentionsCollapsed", !visible); });
}
