// Moments and activities merge apart from the rest of the document, because an activity can move from
// one moment to another, and deleting a moment deletes its activities.

#include "model/Merger.h"

/// Where one activity sits in one version.
struct Merger::Placement
{
    JSONValue activity;
    QString moment;

    bool operator==(const Placement &) const = default;
};

/// The moments and activities of one version, by id.
struct Merger::Outline
{
    explicit Outline(const Scenario &scenario)
    {
        // Growing the tables as they fill would copy them over and over in a large scenario.
        const QList<Moment> allMoments = scenario.moments();
        const qsizetype activityCount = scenario.activityCount();
        moments.reserve(allMoments.size());
        activities.reserve(activityCount);
        momentOfActivity.reserve(activityCount);
        activityOrder.reserve(allMoments.size());
        for (const Moment &moment : allMoments) {
            const QString momentId = moments.add(moment.fields.without({"activities"}));
            QStringList order;
            for (const Activity &activity : moment.activities()) {
                order.append(activities.add(activity.fields));
                if (!momentOfActivity.contains(order.last()))
                    momentOfActivity.insert(order.last(), momentId);
            }
            if (!activityOrder.contains(momentId))
                activityOrder.insert(momentId, order);
        }
    }

    [[nodiscard]] std::optional<Placement> placement(const QString &activityId) const
    {
        const Member activity = activities.find(activityId);
        return activity ? std::optional(Placement{*activity, momentOfActivity[activityId]}) : std::nullopt;
    }

    Items moments; ///< Without their activities.
    Items activities;
    QHash<QString, QString> momentOfActivity;
    QHash<QString, QStringList> activityOrder;
};

JSONArray Merger::sessions(const Versions<Scenario> &scenarios) const
{
    const Versions<Outline> outlines = scenarios.map([](const Scenario &scenario) { return Outline(scenario); });
    const Versions<Items> moments = outlines.map([](const Outline &outline) { return outline.moments; });
    QHash<QString, JSONValue> keptMoments = survivors(moments, Level::Moment);

    QHash<QString, QHash<QString, JSONValue>> activitiesByMoment;
    for (const QString &id : allIds(outlines.map([](const Outline &outline) { return outline.activities; }))) {
        const auto kept = placement(outlines.map([&](const Outline &outline) { return outline.placement(id); }));
        if (!kept)
            continue;
        activitiesByMoment[kept->moment].insert(id, kept->activity);
        // A deleted moment comes back for an activity that the other side still puts in it.
        if (!keptMoments.contains(kept->moment))
            keptMoments.insert(kept->moment,
                               moments.local.find(kept->moment).value_or(moments.remote.byId[kept->moment]));
    }

    JSONArray merged;
    for (const QString &momentId : orderOf(moments, keptMoments)) {
        const QHash<QString, JSONValue> kept = activitiesByMoment.value(momentId);
        const auto orders =
            outlines.map([&](const Outline &outline) { return Items{outline.activityOrder[momentId]}; });
        JSONArray activities;
        for (const QString &id : orderOf(orders, kept))
            activities.append(kept[id]);
        JSONObject moment = keptMoments[momentId].toObject();
        moment.set("activities", activities);
        merged.append(moment);
    }
    return merged;
}

/// An activity that one side deleted survives if the other side changed or moved it.
std::optional<Merger::Placement> Merger::placement(const Versions<std::optional<Placement>> &placements) const
{
    const auto &[base, local, remote] = placements;
    if (!local || !remote) {
        const std::optional<Placement> &remaining = local ? local : remote;
        return remaining == base ? std::nullopt : remaining;
    }
    const auto fieldsOf = [](const std::optional<Placement> &placement) {
        return placement ? placement->activity.toObject() : JSONObject();
    };
    const bool stayedLocally = base && local->moment == base->moment;
    return Placement{object(placements.map(fieldsOf), Level::Activity), stayedLocally ? remote->moment : local->moment};
}
