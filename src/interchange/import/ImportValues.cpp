/*
 * Converts the texts of an imported document into the values that a scenario stores. Names of
 * choices, systems and levels are looked up by token in tables built once, while numbers are found
 * by patterns and parsed by DecimalText. What happens to unreadable input differs by function: a
 * duration throws, a choice falls back to its first option, a school name is kept as written, and
 * dayHours leaves the scenario alone. Lists are cut by pieces(), which limits how many parts one
 * text can make.
 */
#include "interchange/import/ImportValues.h"

#include "core/Unicode.h"
#include "core/Uuid.h"
#include "interchange/import/CompetencyAliases.h"
#include "interchange/import/ImportBudget.h"
#include "interchange/layout/DecimalText.h"
#include "model/SchoolCatalog.h"

using namespace ImportValues;

namespace {

// The possessive "++" and the lookbehind keep a run of digits whole: in "120x", a failed match is
// not tried again with "12", nor from the "2". The number is the first group, as numberIn expects.
constexpr auto numberSource = "(?<![0-9])([0-9]++(?:[.,][0-9]++)?)";

/// Other names of the choices, as tokens, by id. An id that two vocabularies share has the same names in both.
const QHash<QString, QStringList> &choiceAliases()
{
    // These names are inserted without a call to token(), so each must be written as a token
    // already: lower case, no accents, straight apostrophes, single spaces.
    static const QHash<QString, QStringList> aliases{
        {"read", {"acquisition", "read / watch / listen", "read, watch, listen", "lire, regarder, ecouter"}},
        {"investigate", {"investigation"}},
        {"produce", {"production"}},
        {"discuss", {"discussion"}},
        {"collaborate", {"collaboration"}},
        {"whole", {"whole class", "whole group", "classe entiere"}},
        {"subgroups", {"small groups", "sous-groupes", "sub-groups"}},
        {"directed", {"teacher directed", "teacher-directed", "dirige par l'enseignant", "enseignement dirige"}},
        {"guided", {"teacher guided", "teacher-guided", "guide par l'enseignant", "enseignement guide"}},
        {"supported",
         {"teacher supported", "teacher-supported", "accompagne par l'enseignant", "enseignement accompagne"}},
        {"independent", {"independent work", "autonome", "teacher absent", "absent", "enseignement en autonomie"}},
        {"undefined", {"a definir", "to be defined", "present", "teacher present"}},
        {"sync", {"synchronous"}},
        {"async", {"asynchronous"}},
        {"onsite", {"presentiel", "face to face", "classroom", "in class", "classroom-based"}},
        {"location_based", {"location based", "place-based", "on site", "sur le terrain"}},
        {"online", {"distanciel", "distance"}},
        {"hybrid", {"blended", "blended learning"}},
        {"none", {"no assessment", "aucune evaluation"}},
        {"certificative", {"certifying"}},
    };
    return aliases;
}

/// For each activity key, the id that each token names.
QHash<QString, QHash<QString, QString>> choicesByToken()
{
    QHash<QString, QHash<QString, QString>> fields;
    for (const auto &[key, choices] : Pedagogy::fields()) {
        for (const auto &[id, label] : choices) {
            for (const QString &name : QStringList{id, token(label)} + choiceAliases().value(id))
                fields[key].insert(name, id);
        }
    }
    return fields;
}

/// The stored value that each token names. Of two options with the same name, the first keeps it.
QHash<QString, QString> valuesByToken(const QList<SchoolCatalog::Option> &options)
{
    QHash<QString, QString> values;
    for (const SchoolCatalog::Option &option : options) {
        // The stored value is a name as well, so a text that already holds it is recognised.
        // Passing the current entry as the one to insert is what keeps the first option.
        for (const QString &name : QStringList{option.value} + option.labels.values())
            values.insert(token(name), values.value(token(name), option.value));
    }
    return values;
}

/// By system. Not hashed, since a file may name a system of megabytes, then look up a million levels.
QMap<QString, QHash<QString, QString>> levelsByToken(const SchoolCatalog &catalog)
{
    QMap<QString, QHash<QString, QString>> systems;
    for (const auto &[system, levels] : catalog.levels.asKeyValueRange())
        systems.insert(system, valuesByToken(levels));
    return systems;
}

/// The number in the first group of the pattern's first match.
std::optional<double> numberIn(const QString &text, const QRegularExpression &pattern)
{
    // The pattern needs at least one group, since first() is called on the list. A decimal comma
    // becomes a point, so "7,5" is read as 7.5.
    std::optional<QStringList> groups = captures(pattern, text);
    return groups ? DecimalText::parse(groups->first().replace(',', '.')) : std::nullopt;
}

/// The pieces between any of the separators that hold more than white space, untrimmed.
QStringList pieces(QString text, QStringView separators)
{
    // Once all separators are the same character, one split is enough: "a|;b" gives "a" and "b",
    // as the empty piece between them is dropped.
    for (const QChar separator : separators)
        text.replace(separator, separators.front());
    ImportBudget budget;
    QStringList found;
    for (const QStringView piece : qTokenize(text, separators.front())) {
        if (!piece.trimmed().isEmpty()) {
            budget.spend();
            found.append(piece.toString());
        }
    }
    return found;
}

}

QString ImportValues::token(const QString &text)
{
    // Case, accents, the shape of the apostrophe and extra white space make no difference: "À
    // définir" becomes "a definir". Any name compared with a token must have gone through here as
    // well.
    return Unicode::folded(text).replace(u'’', u'\'').simplified();
}

QString ImportValues::trimmed(QStringView text)
{
    const QStringView value = text.trimmed();
    // A lone dash stands for an empty value.
    return value == u"-" ? QString() : value.toString();
}

QRegularExpression ImportValues::pattern(const QString &source)
{
    return Unicode::pattern(source,
                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

std::optional<QStringList> ImportValues::captures(const QRegularExpression &pattern, const QString &text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QStringList groups;
    // A group that took no part in the match gives an empty text, so the list has one entry per
    // group of the pattern.
    for (int group = 1; group <= pattern.captureCount(); ++group)
        groups.append(match.captured(group));
    return groups;
}

QString ImportValues::choice(const QString &text, const QString &key)
{
    static const QHash<QString, QHash<QString, QString>> ids = choicesByToken();
    // A key of no other list reads the evaluations.
    const QString field = ids.contains(key) ? key : QString("evaluationMode");
    // An unknown or empty text gives the first choice of the field, so callers cannot tell it from
    // a real match.
    return ids[field].value(token(text), Pedagogy::choices(field).first().id);
}

double ImportValues::duration(const QString &text)
{
    static const QRegularExpression minutesPattern =
        pattern(QString(R"(^%1\s*+(?:min(?:utes?)?)?$)").arg(numberSource));
    const QString value = trimmed(text);
    if (value.isEmpty())
        return Activity::defaultDuration;
    // No match gives 0, which is refused below along with a real zero. "45", "45 min" and "7,5
    // minutes" pass the pattern, but "1 h" and "-5" do not.
    const double minutes = numberIn(value, minutesPattern).value_or(0);
    if (minutes <= 0 || minutes > Activity::maximumDuration) {
        throw ScenarioError::invalid("Durée d’activité invalide : « " + text
                                     + " ». Indiquez un nombre positif de minutes.");
    }
    return minutes;
}

void ImportValues::learningTime(const QString &text, Scenario &scenario)
{
    // The unit is wrapped in a group because it holds alternatives, and the word boundary stops "3
    // jobs" from counting as three days.
    const auto counting = [](const QString &unit) { return pattern(numberSource + (R"(\s*(?:)" + unit + R"()\b)")); };
    static const std::pair<QString, QRegularExpression> units[] = {
        {"learningDays", counting("j(?:ours?)?|days?")},
        {"learningHours", counting("h(?:eures?)?|hours?")},
        {"learningMinutes", counting("min(?:utes?)?")},
    };
    const QString value = token(text);
    // "2 jours 3 h" sets 2 days, 3 hours and 0 minutes: a unit that is not named is reset to zero.
    for (const auto &[key, unit] : units)
        scenario.setMetaValue(key, numberIn(value, unit).value_or(0));
    // A bare number such as "90" is minutes. This must follow the loop, which has just set the
    // minutes to 0 for want of a unit.
    if (const std::optional<double> minutes = DecimalText::parse(value))
        scenario.setMetaValue("learningMinutes", *minutes);
}

void ImportValues::dayHours(const QString &text, Scenario &scenario)
{
    constexpr double wholeDay = 24;
    const double hours = DecimalText::parse(QString(text).replace(',', '.')).value_or(0);
    // Outside this range, or when the text is no number, the scenario keeps the value it had.
    if (hours > 0 && hours <= wholeDay)
        scenario.setMetaValue("dayHours", hours);
}

JSONArray ImportValues::outcomes(const QString &text)
{
    JSONArray found;
    for (const QString &piece : pieces(text, u"|;\n")) {
        const bool hasBullet = piece.startsWith('-') || piece.startsWith(u'•');
        // The bullet goes first, so that the space after it is trimmed too. A piece that is only a
        // bullet ends up empty and is skipped below.
        const QString line = trimmed(piece.sliced(hasBullet ? 1 : 0));
        const qsizetype colon = line.indexOf(':');
        // The verb is what precedes the first colon: "- Analyser : un texte" gives the verb
        // "Analyser" and the text "un texte". Later colons stay in the text, which is the first
        // argument of outcome().
        if (colon >= 0)
            found.append(outcome(trimmed(line.sliced(colon + 1)), trimmed(line.first(colon))));
        else if (!line.isEmpty())
            found.append(outcome(line, {}));
    }
    return found;
}

JSONObject ImportValues::outcome(const QString &text, const QString &verb)
{
    return {{"id", Uuid::fresh()}, {"category", ""}, {"categoryLabel", ""}, {"verb", verb}, {"text", text}};
}

QString ImportValues::school(const QString &text, const std::optional<QString> &system)
{
    const Result<SchoolCatalog> &catalog = SchoolCatalog::bundled();
    if (!catalog)
        return text;
    // Initialised after the check above, so the tables are built only from a catalogue that has
    // loaded.
    static const auto systems = valuesByToken(catalog->systems);
    static const auto levels = levelsByToken(catalog.value());
    // Without a system, the text names one; with a system, it names a level there. `system` must
    // be a stored value, such as this function returns for a known system. For any other, no level
    // is found and the trimmed text is kept.
    return (system ? levels.value(*system) : systems).value(token(text), trimmed(text));
}

void ImportValues::aias(const QString &text, Activity &activity)
{
    static const QRegularExpression level = pattern(R"(\b([1-5])\b)");
    static const QRegularExpression notApplicable =
        pattern("not_applicable|non applicable|not applicable|non pertinent|n/a");
    const QString value = token(text);
    // The digit must stand alone, so "Niveau 3" gives 3 but "12" gives nothing. It is tried first
    // and wins over the words for not applicable.
    if (const std::optional<QStringList> digit = captures(level, value))
        activity.setAiasSelection(digit->first());
    else
        activity.setAiasSelection(value.contains(notApplicable) ? "not_applicable" : "undecided");
}

JSONArray ImportValues::tools(const QString &text)
{
    ImportBudget budget;
    JSONArray found;
    for (const QString &piece : pieces(text, u";|")) {
        const QString name = trimmed(piece);
        // A piece becomes several tools only when all of it is competency names. Otherwise it
        // stays one tool, commas included. A lone dash is trimmed to an empty name, for which
        // ids() returns an empty list, so nothing is added.
        for (const QString &tool : CompetencyAliases::ids(name).value_or(QStringList{name})) {
            // Counts the tools over all pieces, as one piece can give many ids and the budget
            // inside ids() starts afresh on each call.
            budget.spend();
            found.append(tool);
        }
    }
    return found;
}
