/*
 * Writes the scenario as Markdown by gathering blocks, which are joined at the end with a blank
 * line between them. The title comes first, then the teacher's parameters, then each moment
 * followed by its activities. Each helper returns its own blocks, and an empty list is how it
 * leaves something out.
 */
#include "core/FrenchNumber.h"
#include "interchange/ScenarioExporter.h"
#include "interchange/layout/Labels.h"
#include "model/Pedagogy.h"

namespace {

/// Ungrouped, since "1 200 min" would not be read back.
QString minutes(double value)
{
    return FrenchNumber::ungrouped(value) + " min";
}

QString bold(const Labels::Field &field)
{
    return QString("**%1**").arg(field.label);
}

/// A heading and its text; nothing when the text is empty.
QStringList headed(const QString &marks, const Labels::Field &field, const JSONObject &owner)
{
    const QString text = owner[field.key].toString();
    return text.isEmpty() ? QStringList() : QStringList{marks + field.label, text};
}

QStringList parameterBlocks(const JSONObject &meta)
{
    QStringList blocks;
    for (const Labels::Field &section : Labels::sections)
        blocks += headed("## ", section, meta);
    QStringList outcomes;
    for (const JSONValue &outcome : meta[Labels::outcomes.key].toArray())
        outcomes.append("- " + outcome["text"].toString());
    if (!outcomes.isEmpty())
        blocks += {QString("## ") + Labels::outcomes.label, outcomes.join('\n')};
    return blocks;
}

QString choiceLine(const Activity &activity)
{
    QStringList pieces;
    // The activity stores codes. Each is looked up among the choices of its own key to get the
    // label that is printed.
    for (const char *key : Labels::choiceLineKeys)
        pieces.append(Pedagogy::label(activity[key], Pedagogy::choices(key)));
    pieces.append(Labels::aias + ("\u00A0: " + activity.aiasSelection()));
    return pieces.join(Labels::separator);
}

QStringList activityBlocks(const Activity &activity, int number, Audience audience)
{
    const bool isForTeacher = audience == Audience::Teacher;
    QStringList blocks{"### Activité " + QString::number(number) + " — " + minutes(activity.duration())};
    // The description is added even when empty, and so are the instructions below with their
    // label. Only the notes vanish with their text.
    if (isForTeacher)
        blocks += {choiceLine(activity), activity[Labels::description.key]};
    blocks += {bold(Labels::instructions), activity[Labels::instructions.key]};
    if (const QString notes = activity[Labels::notes.key]; isForTeacher && !notes.isEmpty())
        blocks += {bold(Labels::notes), notes};
    return blocks;
}

QStringList momentBlocks(const Moment &moment, Audience audience)
{
    // Students get an empty object, in which headed() finds no text. Objectives, intentions and
    // notes thus drop out without a test for each.
    const JSONObject texts = audience == Audience::Teacher ? moment.fields : JSONObject();
    QStringList blocks{"## " + moment["title"], Labels::duration + ("\u00A0: " + minutes(moment.duration()))};
    blocks += headed("### ", Labels::objectives, texts) + headed("### ", Labels::intentions, texts);
    // Numbering starts again at 1 in each moment, and the number does not include that of the
    // moment.
    int number = 0;
    for (const Activity &activity : moment.activities())
        blocks += activityBlocks(activity, ++number, audience);
    return blocks + headed("### ", Labels::momentNotes, texts);
}

}

QString ScenarioExporter::markdown(const Scenario &scenario, Audience audience)
{
    QStringList blocks{"# " + scenario.name()};
    if (audience == Audience::Teacher)
        blocks += parameterBlocks(scenario.meta());
    for (const Moment &moment : scenario.moments())
        blocks += momentBlocks(moment, audience);
    // The title is always in the list, so last() is valid even for a scenario without moments.
    // Added before the join, the line feed ends the file.
    blocks.last() += '\n';
    return blocks.join("\n\n");
}
