#pragma once

#include "model/Activity.h"

/// One stage of a scenario: a titled list of activities.
struct Moment : JSONRecord
{
    /// A new moment with a fresh id and no activity.
    [[nodiscard]] static Moment blank(const QString &title);

    [[nodiscard]] QList<Activity> activities() const;
    void setActivities(const QList<Activity> &activities);

    /// In minutes.
    [[nodiscard]] double duration() const;

    /// The learning type that takes most of the moment's time; "undefined" without activities.
    [[nodiscard]] QString mainType() const;
};
