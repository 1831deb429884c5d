/*
 * Builds a scenario from a text read top to bottom, with at most one moment and one activity open
 * at a time. Lines gather in a buffer for the current target, and flush() stores them in a field
 * of the scenario, the open moment or the open activity. Opening, closing and retargeting all
 * begin with that flush, because the owner of the gathered text must still be open when it is
 * stored. Closed activities wait in a list until their moment closes, and finish() closes what is
 * left before it hands over the moments.
 */
#include "interchange/import/ScenarioDraft.h"

#include "interchange/import/ImportLabels.h"
#include "interchange/import/ImportValues.h"
#include "interchange/layout/Labels.h"

namespace {

using ParameterSetter = void (*)(const QString &value, Scenario &scenario);

void setMode(const QString &value, Scenario &scenario)
{
    scenario.setMetaValue("modeDelivery", ImportValues::choice(value, "locationMode"));
}

void setSchoolSystem(const QString &value, Scenario &scenario)
{
    scenario.setMetaValue("schoolSystem", ImportValues::school(value));
}

// The level is looked up within the system that the scenario already holds, so the system has to
// be set first.
void setSchoolLevel(const QString &value, Scenario &scenario)
{
    scenario.setMetaValue("schoolLevel", ImportValues::school(value, scenario.meta()["schoolSystem"].toString()));
}

void setDayHours(const QString &value, Scenario &scenario)
{
    // The whole pattern is one group, so first() is the number itself: "7,5 heures" gives "7,5". A
    // value without a digit leaves the hours as they were.
    static const QRegularExpression firstNumber = ImportValues::pattern("([0-9]+(?:[.,][0-9]+)?)");
    if (const std::optional<QStringList> number = ImportValues::captures(firstNumber, value))
        ImportValues::dayHours(number->first(), scenario);
}

/// Null for a label that is none of these.
ParameterSetter parameterSetter(const QString &label)
{
    using ImportValues::token;
    // The keys go through token() just as the label does, so case and accents make no difference.
    // The setter for the designed time stores nothing, but its presence makes metaField() accept
    // the label.
    static const QHash<QString, ParameterSetter> setters{
        {token(Labels::mode), setMode},
        {token("Mode du scénario"), setMode},
        {token(Labels::schoolSystem), setSchoolSystem},
        {token(Labels::schoolLevel), setSchoolLevel},
        {token(Labels::plannedTime), ImportValues::learningTime},
        {token(Labels::designedTime), [](const QString &, Scenario &) { /* It follows from the activities. */ }},
        {token(Labels::dayHours), setDayHours},
        {token("1 jour"), setDayHours},
    };
    return setters.value(token(label));
}

}

ScenarioDraft::ScenarioDraft(const QString &name)
{
    m_scenario.setMetaValue("name", name);
}

void ScenarioDraft::openMoment(const QString &title)
{
    closeMoment();
    m_budget.spend();
    m_moment = Moment::blank(title);
}

void ScenarioDraft::closeMoment()
{
    // This comes first because its flush may still write to the open moment, and because the last
    // activity has to join m_activities before that list is handed over.
    closeActivity();
    if (!m_moment)
        return;
    m_moment->setActivities(std::exchange(m_activities, {}));
    m_moments.append(*std::exchange(m_moment, std::nullopt));
}

void ScenarioDraft::openActivity(const Activity &activity)
{
    closeActivity();
    m_budget.spend();
    m_activity = activity;
}

void ScenarioDraft::closeActivity()
{
    flush();
    if (m_activity)
        m_activities.append(*std::exchange(m_activity, std::nullopt));
}

void ScenarioDraft::setTarget(Target target, const QString &firstLine)
{
    // flush() clears m_target, so the new target can only be assigned after it.
    flush();
    m_target = std::move(target);
    addLine(firstLine);
}

void ScenarioDraft::addLine(QStringView line)
{
    m_buffer.append(line).append('\n');
    m_hasText = m_hasText || !ImportValues::trimmed(line).isEmpty();
}

// Needs an open activity when the label is an activity fact. Any other label returns before the
// gathered text is touched.
bool ScenarioDraft::activityFact(const QString &label, const QString &value)
{
    if (!ImportLabels::isActivityFact(label))
        return false;
    flush();
    if (const QString key = ImportLabels::activityChoice(label); !key.isEmpty()) {
        m_activity->fields.set(key, ImportValues::choice(value, key));
    } else if (ImportLabels::same(label, Labels::duration)) {
        m_activity->setDuration(ImportValues::duration(value));
    } else if (ImportLabels::same(label, Labels::aias)) {
        ImportValues::aias(value, *m_activity);
    } else {
        m_activity->fields.set("tools", m_budget.counted(ImportValues::tools(value)));
    }
    return true;
}

bool ScenarioDraft::metaField(const QString &label, const QString &value)
{
    const QString textKey = ImportLabels::textFact(label);
    const ParameterSetter set = parameterSetter(label);
    // A label known to neither lookup leaves the target and its text in place, so the caller can
    // still treat the line as ordinary text.
    if (!set && textKey.isEmpty())
        return false;
    flush();
    if (set)
        set(value, m_scenario);
    else
        m_scenario.setMetaValue(textKey, value);
    return true;
}

Scenario ScenarioDraft::finish()
{
    closeMoment();
    m_scenario.setMoments(m_moments);
    return m_scenario;
}

void ScenarioDraft::flush()
{
    const QString text = ImportValues::trimmed(std::exchange(m_buffer, {}));
    // Taking the target leaves Owner::None behind, so a second flush in a row stores nothing. Text
    // gathered without a target is dropped here.
    const Target target = std::exchange(m_target, {});
    m_hasText = false;
    switch (target.owner) {
    case Target::Owner::Meta:
        // Outcomes are stored as a list, one entry for each piece of the text, and are counted
        // against the budget. The other keys keep the text itself.
        m_scenario.setMetaValue(target.key, target.key == Labels::outcomes.key
                                                ? JSONValue(m_budget.counted(ImportValues::outcomes(text)))
                                                : text);
        break;
    case Target::Owner::Moment:
        m_moment->fields.set(target.key, text);
        break;
    case Target::Owner::Activity:
        m_activity->fields.set(target.key, text);
        break;
    case Target::Owner::None:
        break;
    }
}
