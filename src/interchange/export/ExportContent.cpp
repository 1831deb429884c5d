/*
 * Gathers what an export displays into plain parts, steps, facts and sections, with labels
 * resolved and texts trimmed. The constructor builds the parts first, as the shares and the total
 * time are computed from them. The audience decides at three levels how much is filled in: step,
 * moment and scenario. For students the teacher's fields simply stay empty.
 */
#include "interchange/export/ExportContent.h"

#include "interchange/export/PlannedTime.h"
#include "interchange/import/ImportValues.h"
#include "interchange/layout/Labels.h"
#include "model/CompetencyCatalog.h"
#include "model/SchoolCatalog.h"

using Fact = ExportContent::Fact;

namespace {

QString text(const JSONValue &value)
{
    return ImportValues::trimmed(value.toString());
}

// The choices are built once, with this separator, and reused for the activities that follow.
QString aiasLabel(const Activity &activity)
{
    static const QList<Choice> aias = Pedagogy::aiasChoices(" · ");
    return Pedagogy::label(activity.aiasSelection(), aias);
}

// A mode outside the known list gives an empty text, which drops the fact instead of displaying a
// raw id.
QString modeLabel(const QString &mode)
{
    const QList<Choice> &modes = Pedagogy::deliveryModes();
    return Pedagogy::contains(mode, modes) ? Pedagogy::label(mode, modes) : QString();
}

// Without a catalogue there are no school facts, but the export goes on. Levels are looked up
// within the chosen system, so a level is labelled from that system's list and no other.
QList<Fact> schoolFacts(const JSONObject &meta)
{
    const Result<SchoolCatalog> &catalog = SchoolCatalog::bundled();
    if (!catalog)
        return {};
    const QString system = text(meta["schoolSystem"]);
    const QList<Choice> levels = SchoolCatalog::choices(catalog->levels.value(system));
    return {{Labels::schoolSystem, Pedagogy::label(system, SchoolCatalog::choices(catalog->systems))},
            {Labels::schoolLevel, Pedagogy::label(text(meta["schoolLevel"]), levels)}};
}

// Amounts of zero are left out: 2 days, 0 hours and 30 minutes give "2 j 30 min". If nothing is
// planned the text is empty, and the fact disappears with it.
QString plannedText(const PlannedTime &time)
{
    const std::pair<double, const char *> amounts[] = {{time.days, " j"}, {time.hours, " h"}, {time.minutes, " min"}};
    QStringList pieces;
    for (const auto &[amount, unit] : amounts) {
        if (amount > 0)
            pieces.append(ExportContent::number(amount) + unit);
    }
    return pieces.join(' ');
}

QList<Fact> teacherFacts(const Scenario &scenario)
{
    const JSONObject meta = scenario.meta();
    const PlannedTime planned = PlannedTime::of(scenario);
    // The order in which facts are added here is the order of the final list.
    QList<Fact> facts{{Labels::mode, modeLabel(text(meta["modeDelivery"]))}};
    facts += schoolFacts(meta);
    for (const auto &[key, label] : Labels::textFacts)
        facts.append({label, text(meta[key])});
    facts.append({Labels::plannedTime, plannedText(planned)});
    facts.append({Labels::designedTime, ExportContent::clock(scenario.duration())});
    // The length of a day matters only to a plan that counts in days.
    if (planned.days > 0)
        facts.append({Labels::dayHours, ExportContent::number(planned.dayHours) + " h"});
    // Empty facts are removed in one place, so the helpers above may return blank values freely.
    facts.removeIf([](const Fact &fact) { return fact.value.isEmpty(); });
    return facts;
}

// Sections follow the order of the labels, not that of the stored keys, and a text of nothing but
// white space makes no section.
QList<ExportContent::Section> sectionsOf(const JSONObject &meta)
{
    QList<ExportContent::Section> sections;
    for (const auto &[key, title] : Labels::sections) {
        if (const QString markdown = text(meta[key]); !markdown.isEmpty())
            sections.append({title, markdown});
    }
    return sections;
}

QStringList outcomesOf(const JSONObject &meta)
{
    QStringList lines;
    for (const JSONValue &outcome : meta[Labels::outcomes.key].toArray()) {
        const QString verb = text(outcome["verb"]);
        const QString rest = text(outcome["text"]);
        // A verb with a text gives "**verb** : text" in Markdown. If one of them is missing, the
        // other stands alone, without bold or colon.
        lines.append(verb.isEmpty() || rest.isEmpty() ? verb + rest : "**" + verb + "** : " + rest);
    }
    // An outcome with neither verb nor text has become an empty line by now.
    lines.removeAll(QString());
    return lines;
}

QStringList competenciesOf(const Activity &activity)
{
    const Result<CompetencyCatalog> &catalog = CompetencyCatalog::bundled();
    QStringList labels;
    for (const JSONValue &tool : activity.fields["tools"].toArray()) {
        // An id that the catalogue does not know, or any id when the catalogue failed to load, is
        // kept as it is, so no competency vanishes from the export.
        const CompetencyCatalog::Competency *known = catalog ? catalog->competency(tool.toString()) : nullptr;
        labels.append(known ? known->code + Labels::separator + known->labelFr : tool.toString());
    }
    return labels;
}

// The number is passed in because a step does not know its place among the others.
ExportContent::Step stepOf(const Activity &activity, const QString &number, Audience audience)
{
    ExportContent::Step step{.number = number,
                             .type = activity["type"],
                             .typeLabel = Pedagogy::label(activity["type"], Pedagogy::types()),
                             .minutes = activity.duration(),
                             .facts = {{Labels::duration, ExportContent::number(activity.duration()) + " min"}},
                             .instructions = text(activity[Labels::instructions.key])};
    // Whatever students may see has to be set above this line, and teacher-only content below it.
    if (audience == Audience::Students)
        return step;
    for (const auto &[key, label] : Labels::choices) {
        // A choice that was never made is skipped, so no label is looked up for an empty value.
        if (!activity[key].isEmpty())
            step.facts.append({label, Pedagogy::label(activity[key], Pedagogy::choices(key))});
    }
    step.facts.append({Labels::aias, aiasLabel(activity)});
    step.competencies = competenciesOf(activity);
    step.description = text(activity[Labels::description.key]);
    step.notes = text(activity[Labels::notes.key]);
    return step;
}

ExportContent::Part partOf(const Moment &moment, qsizetype number, Audience audience)
{
    // For students the texts are read from an empty object, so objectives, intentions and notes
    // come out empty without a test for each.
    const JSONObject texts = audience == Audience::Teacher ? moment.fields : JSONObject();
    ExportContent::Part part{.number = number,
                             .title = moment["title"].isEmpty() ? Scenario::untitled : moment["title"],
                             .minutes = moment.duration(),
                             .objectives = text(texts[Labels::objectives.key]),
                             .intentions = text(texts[Labels::intentions.key]),
                             .notes = text(texts[Labels::momentNotes.key])};
    // The size is taken before the step is added, so counting starts at 1: the third activity of
    // the second moment is "2.3".
    for (const Activity &activity : moment.activities())
        part.steps.append(stepOf(activity, QString("%1.%2").arg(number).arg(part.steps.size() + 1), audience));
    return part;
}

// Adds up minutes per type, so steps of 15 and 30 minutes of one type give a single share of 45. A
// share holds minutes, not a fraction.
QList<ExportContent::Share> sharesOf(const QList<ExportContent::Step> &steps)
{
    QHash<QString, double> minutesByType;
    // Steps without a type are added up together under one key.
    for (const ExportContent::Step &step : steps)
        minutesByType[step.type.isEmpty() ? "undefined" : step.type] += step.minutes;
    QList<ExportContent::Share> shares;
    // Going through the known types, not the hash, gives a stable order. Types without minutes are
    // left out, and so is a type missing from that list.
    for (const auto &[type, label] : Pedagogy::types()) {
        if (const double minutes = minutesByType.value(type); minutes > 0)
            shares.append({type, label, minutes});
    }
    return shares;
}

}

ExportContent::ExportContent(const Scenario &scenario, Audience audience)
    : title(scenario.name().isEmpty() ? "Scénario sans titre" : scenario.name())
    , audience(audience)
{
    for (const Moment &moment : scenario.moments())
        parts.append(partOf(moment, parts.size() + 1, audience));
    // This has to follow the loop above, since the steps are read from the finished parts.
    shares = sharesOf(steps());
    if (audience == Audience::Students) {
        facts = {{"Durée totale", clock(minutes())}, {Labels::moments, QString::number(parts.size())}};
        // Sections and outcomes are left empty for students, and the scenario's parameters are
        // never read for them.
        return;
    }
    facts = teacherFacts(scenario);
    sections = sectionsOf(scenario.meta());
    outcomes = outcomesOf(scenario.meta());
}

// Adds up the moments in this export, so a partial export gives the time of its own moments.
double ExportContent::minutes() const
{
    double total = 0;
    for (const Part &part : parts)
        total += part.minutes;
    return total;
}

// Returns copies in reading order, moment after moment; changing them does not affect the parts.
QList<ExportContent::Step> ExportContent::steps() const
{
    QList<Step> all;
    for (const Part &part : parts)
        all += part.steps;
    return all;
}
