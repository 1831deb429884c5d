#pragma once

#include "interchange/import/ImportBudget.h"
#include "model/Scenario.h"

/// A scenario being read from a text, top to bottom: the moment and the activity that are open, and the field that
/// receives the lines that follow.
class ScenarioDraft
{
public:
    /// Where lines of text go.
    struct Target
    {
        enum class Owner { None, Meta, Moment, Activity };

        Owner owner = Owner::None;
        QString key;
        bool followsBoldLabel = false;
    };

    explicit ScenarioDraft(const QString &name);

    [[nodiscard]] bool hasMoment() const { return m_moment.has_value(); }
    [[nodiscard]] bool hasActivity() const { return m_activity.has_value(); }
    [[nodiscard]] const Target &target() const { return m_target; }

    /// Whether the target has received more than blank lines.
    [[nodiscard]] bool hasText() const { return m_hasText; }

    /// Each of these first stores the text gathered so far, and leaves no target.
    void openMoment(const QString &title);
    void closeMoment();
    void openActivity(const Activity &activity);
    void closeActivity();

    /// Stores the text gathered so far, and gathers for another field, starting with `firstLine`.
    void setTarget(Target target, const QString &firstLine = {});
    void addLine(QStringView line);

    /// The open activity, for setting its choices.
    [[nodiscard]] Activity &activity() { return *m_activity; }

    /// Applies a labelled value to the open activity, or to the parameters. False for a label that is no such fact.
    bool activityFact(const QString &label, const QString &value);
    bool metaField(const QString &label, const QString &value);

    [[nodiscard]] Scenario finish();

private:
    void flush();

    Scenario m_scenario = Scenario::blank();
    QList<Moment> m_moments;
    std::optional<Moment> m_moment;
    QList<Activity> m_activities;
    std::optional<Activity> m_activity;
    Target m_target;
    QString m_buffer;
    bool m_hasText = false;
    ImportBudget m_budget;
};
