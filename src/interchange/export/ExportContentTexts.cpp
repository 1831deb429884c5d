/*
 * Turns counts, durations and dates into the French wording of an export. The duration texts build
 * on each other: clock() rounds through number(), summary() applies it to the whole scenario and
 * partSummary() to one moment. Two labels depend on the audience, the others on the figures alone.
 */
#include "core/FrenchNumber.h"
#include "interchange/export/ExportContent.h"
#include "interchange/layout/Labels.h"

#include <QLocale>

#include <cmath>

QString ExportContent::eyebrow() const
{
    return audience == Audience::Teacher ? "Scénario pédagogique" : Labels::instructions.label;
}

QStringList ExportContent::summary() const
{
    return {clock(minutes()), plural(parts.size(), "séance"), plural(steps().size(), "activité")};
}

QString ExportContent::instructionsLabel() const
{
    return (audience == Audience::Teacher ? Labels::instructions : Labels::shortInstructions).label;
}

QString ExportContent::number(double value)
{
    return FrenchNumber::ungrouped(value, 2);
}

QString ExportContent::clock(double minutes)
{
    constexpr double hour = 60;
    // Rounded as it will be printed, or a sum just short of two hours would read "1 h 60".
    const double rounded = FrenchNumber::parse(number(minutes)).value_or(minutes);
    if (rounded < hour)
        return number(rounded) + " min";
    constexpr double hundredth = 0.01;
    // With 125 minutes the rest is 5 and the text "2 h 05". With 119.999 the value is already 120
    // here, the rest is 0 and only "2 h" remains.
    const double rest = std::fmod(rounded, hour);
    const QString hours = number((rounded - rest) / hour) + " h";
    return rest < hundredth ? hours : hours + (rest < 10 ? " 0" : " ") + number(rest);
}

QString ExportContent::plural(qsizetype count, const QString &word)
{
    // French keeps the singular for zero as well as one: "0 séance", "1 séance", "2 séances".
    return QString::number(count) + ' ' + word + (count > 1 ? "s" : "");
}

QString ExportContent::partSummary(const Part &part)
{
    const QString steps = part.steps.isEmpty() ? "aucune activité" : plural(part.steps.size(), "activité");
    return Labels::duration + ("\u00A0: " + clock(part.minutes)) + Labels::separator + steps;
}

QString ExportContent::closingLine(const QDateTime &date)
{
    const QLocale french(QLocale::French, QLocale::France);
    return "Exporté depuis Trevalune le " + french.toString(date.toLocalTime().date(), u"d MMMM yyyy");
}
