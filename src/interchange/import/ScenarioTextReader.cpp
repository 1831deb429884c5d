/*
 * Builds a scenario from Markdown one line at a time. Two looks over the whole text come first,
 * for the title and for the heading that marks a students' version. Each line then goes through a
 * chain of rules that open and close moments and activities in the draft or move its target, the
 * field being filled. What no rule takes is added to that field as text, so a line's meaning
 * depends on those before it. Lines must be read in order, and `finish` comes last.
 */
#include "interchange/import/ScenarioTextReader.h"

#include "core/Unicode.h"
#include "interchange/import/ImportLabels.h"
#include "interchange/import/ImportValues.h"
#include "interchange/import/ScenarioDraft.h"
#include "interchange/layout/Labels.h"

using ImportValues::captures;
using ImportValues::pattern;
using ImportValues::trimmed;
using Owner = ScenarioDraft::Target::Owner;

namespace {

constexpr QStringView titleMark = u"# ";

// The line is returned with its mark, because `marked` compares later lines with it whole; the
// constructor cuts the mark off for the draft. "## Description" can't match, as a space must
// follow the first "#".
QString titleLine(const QString &text)
{
    for (const QStringView line : qTokenize(text, u'\n')) {
        if (line.startsWith(titleMark))
            return line.toString();
    }
    throw ScenarioError::invalid("Le fichier ne contient pas de titre de scénario reconnu.");
}

bool isForStudents(const QString &text)
{
    static const QString heading = ImportValues::token(QString("## ") + Labels::instructions.label);
    for (const QStringView line : qTokenize(text, u'\n')) {
        if (line.trimmed().startsWith(u"##") && ImportValues::token(line.toString()) == heading)
            return true;
    }
    return false;
}

/// The activity that a heading such as "1.2 Discuter" or "Activité 2 — 25 min" announces.
std::optional<Activity> announcedActivity(const QString &heading)
{
    // The part after the number is optional, so "1.2" alone opens an activity too. No heading fits
    // both patterns: one starts with a digit, the other with a letter.
    static const QRegularExpression numbered = pattern(R"(^\d+\.\d+(?:\s+(.*))?$)");
    static const QRegularExpression timed = pattern(R"(^Activit[eé]\s+\d+(?:\.\d+)?(?:\s*[—–-]\s*(.+))?$)");
    const std::optional<QStringList> type = captures(numbered, heading);
    const std::optional<QStringList> duration = captures(timed, heading);
    if (!type && !duration)
        return std::nullopt;
    Activity activity = Activity::blank();
    if (type)
        activity.fields.set("type", ImportValues::choice(type->first(), "type"));
    else
        activity.setDuration(ImportValues::duration(duration->first()));
    return activity;
}

/// The grammar. Each rule returns whether the line was its own; a line that no rule takes is text.
class LineReader
{
public:
    explicit LineReader(const QString &text)
        : m_titleLine(titleLine(text))
        , m_firstActivityKey(isForStudents(text) ? Labels::instructions.key : Labels::description.key)
        , m_draft(trimmed(m_titleLine.sliced(titleMark.size())))
    {
    }

    void read(const QString &line)
    {
        // The order matters. `marked` reads the first character, so an empty line must stop here,
        // and the fence test comes before the rules so that "## x" or "- a : b" inside a code
        // block stays text.
        if (line.isEmpty() || isFenced(line) || !interpret(line))
            m_draft.addLine(line);
    }

    Scenario finish()
    {
        // Only a level-two heading that opens or closes a moment counts, so a title followed by
        // nothing but sections is refused.
        if (!m_hasStructure) {
            throw ScenarioError::invalid(
                "Aucune structure de scénario reconnue. Importez un fichier Markdown exporté par Trevalune.");
        }
        return m_draft.finish();
    }

private:
    /// Whether the line belongs to a block of code, its two fences included.
    bool isFenced(const QString &line)
    {
        // Only the first three characters count, after trimming, so an indented fence or one with
        // a language, such as "```cpp", is recognised.
        const QString start = Unicode::trimmedSpaces(line).left(3);
        if (start != u"```" && start != u"~~~")
            return !m_fence.isEmpty();
        // A block ends only at the marks that opened it: "~~~" inside a "```" block is part of its
        // text.
        if (m_fence.isEmpty())
            m_fence = start;
        else if (m_fence == start)
            m_fence.clear();
        return true;
    }

    // The first rule to take the line ends the search, and rules act on the draft as they match,
    // so a rule must change nothing when it returns false.
    bool interpret(const QString &line) { return marked(line) || choiceLine(line) || isMomentDuration(line); }

    bool marked(const QString &line)
    {
        // Within a case the narrower rule goes first: `quotedLine` takes any quotation while a
        // moment's field is the target, so it would swallow the labels that `quotedLabel` looks
        // for.
        switch (line.front().unicode()) {
        case '#':
            // The title was given to the draft by the constructor; taking the line here keeps it
            // out of the text.
            return line == m_titleLine || majorHeading(line) || minorHeading(line);
        case '>':
            return quotedLabel(line) || quotedLine(line);
        case '*':
            return boldLabel(line);
        case '-':
            return dayLength(line) || dashLine(line);
        default:
            return false;
        }
    }

    bool majorHeading(const QString &line)
    {
        // A moment without a title has a heading without a text.
        static const QRegularExpression heading = pattern(R"(^##(?:\s+(.*))?$)");
        // "2. Débattre" becomes "Débattre", while "1.2 Discuter" keeps its number because a digit
        // follows the point.
        static const QRegularExpression momentNumber = pattern(R"(^\d+\.(?!\d))");
        const std::optional<QStringList> groups = captures(heading, line);
        if (!groups)
            return false;
        QString text = groups->first();
        // Section names are tried only while the draft has no moment. Under a moment, "##
        // Description" opens another moment with that title.
        if (!m_draft.hasMoment() && section(text))
            return true;
        m_hasStructure = true;
        if (ImportLabels::isClosing(text))
            m_draft.closeMoment();
        else
            m_draft.openMoment(trimmed(text.remove(momentNumber)));
        return true;
    }

    bool minorHeading(const QString &line)
    {
        static const QRegularExpression heading = pattern(R"(^###\s+(.+)$)");
        const std::optional<QStringList> groups = captures(heading, line);
        if (!groups)
            return false;
        const QString &text = groups->first();
        if (!m_draft.hasMoment())
            return section(text);
        if (const std::optional<Activity> activity = announcedActivity(text)) {
            m_draft.openActivity(*activity);
            return aim(Owner::Activity, m_firstActivityKey);
        }
        // A known label leaves the activity and goes back to the moment's own text. An unknown one
        // gives an empty key, so the activity stays open and the heading becomes text.
        const QString key = ImportLabels::momentText(text);
        if (!key.isEmpty())
            m_draft.closeActivity();
        return aim(Owner::Moment, key);
    }

    bool quotedLabel(const QString &line)
    {
        // The label stops at the first colon, so the value may hold others: "> Notes : à 10:30"
        // gives " à 10:30".
        static const QRegularExpression labelled = pattern("^>([^:]+):(.*)$");
        const std::optional<QStringList> groups = m_draft.hasMoment() ? captures(labelled, line) : std::nullopt;
        return groups && aim(Owner::Moment, ImportLabels::quotedMomentText(groups->first()), groups->last());
    }

    bool quotedLine(const QString &line)
    {
        if (m_draft.target().owner != Owner::Moment)
            return false;
        // Only one space goes with the mark, so deeper indentation inside the quotation is kept.
        m_draft.addLine(QStringView(line).sliced(line.startsWith("> ") ? 2 : 1));
        return true;
    }

    bool boldLabel(const QString &line)
    {
        static const QRegularExpression bold = pattern(R"(^\*\*([^*]+)\*\*\s*$)");
        const std::optional<QStringList> groups = m_draft.hasActivity() ? captures(bold, line) : std::nullopt;
        const QString key = groups ? ImportLabels::boldActivityText(groups->first()) : QString();
        // The flag makes `dashLine` leave the bullets that follow as text, even those shaped like
        // a fact.
        if (!key.isEmpty())
            m_draft.setTarget({.owner = Owner::Activity, .key = key, .followsBoldLabel = true});
        return !key.isEmpty();
    }

    bool dayLength(const QString &line)
    {
        // "- 1 jour = 7 h" passes "7 h" on as if it stood under the label for hours per day. It
        // has no colon, so `dashLine` could not read it.
        static const QRegularExpression equation = pattern(R"(^-\s*1 jour\s*=\s*(.+)$)");
        const std::optional<QStringList> groups = m_draft.hasMoment() ? std::nullopt : captures(equation, line);
        return groups && m_draft.metaField(Labels::dayHours, groups->first());
    }

    bool dashLine(const QString &line)
    {
        static const QRegularExpression labelled = pattern("^-([^:]+):(.*)$");
        const std::optional<QStringList> groups = captures(labelled, line);
        // Under a bold label, "- Groupe : 4 élèves" is one of the teacher's own bullets.
        if (!groups || m_draft.target().followsBoldLabel)
            return false;
        const QString &label = groups->first();
        const QString value = trimmed(groups->last());
        // In an activity the label is tried as a fact, then as the name of a text field. Before
        // the moments it is tried as a section, then as a fact of the scenario. Directly under a
        // moment neither applies.
        if (m_draft.hasActivity())
            return m_draft.activityFact(label, value) || aim(Owner::Activity, ImportLabels::activityText(label), value);
        return !m_draft.hasMoment() && (section(label, value) || m_draft.metaField(label, value));
    }

    bool choiceLine(const QString &line)
    {
        constexpr qsizetype choiceCount = Labels::choiceLineKeys.size();
        const ScenarioDraft::Target &target = m_draft.target();
        // The line counts only straight after an activity's heading, before any text, and only
        // when that text goes to the description, which a students' version never sets there. Five
        // choices need at least four separators; a sixth piece is the AIAS level.
        if (m_draft.hasText() || target.owner != Owner::Activity || target.key != Labels::description.key
            || line.count(Labels::separator) < choiceCount - 1)
            return false;
        const QStringList pieces = line.split(Labels::separator);
        for (qsizetype index = 0; index < choiceCount; ++index) {
            // `count` includes overlapping separators and `split` does not: "a · · b" counts two
            // but splits into two pieces. `value` gives an empty string for a piece that is
            // absent.
            const QString key = Labels::choiceLineKeys[index];
            m_draft.activity().fields.set(key, ImportValues::choice(pieces.value(index), key));
        }
        if (pieces.size() > choiceCount)
            ImportValues::aias(pieces[choiceCount], m_draft.activity());
        return aim(Owner::Activity, Labels::description.key);
    }

    /// The total that an export prints under a moment's heading.
    [[nodiscard]] bool isMomentDuration(const QString &line) const
    {
        static const QString start = ImportValues::token(Labels::duration) + " :";
        // The line is taken without touching the draft, so the total ends up neither in the text
        // nor in a value.
        return m_draft.hasMoment() && !m_draft.hasActivity() && line.contains(':')
               && ImportValues::token(line).startsWith(start);
    }

    bool section(const QString &label, const QString &firstLine = {})
    {
        return aim(Owner::Meta, ImportLabels::section(label), firstLine);
    }

    /// Sends the following lines to a field. False, and nothing done, without a key.
    bool aim(Owner owner, const QString &key, const QString &firstLine = {})
    {
        if (!key.isEmpty())
            m_draft.setTarget({owner, key}, firstLine);
        return !key.isEmpty();
    }

    // Must stay declared before `m_draft`, whose initializer reads it; members are initialized in
    // the order of declaration.
    QString m_titleLine;
    QString m_firstActivityKey; ///< Receives the text straight after an activity's heading.
    ScenarioDraft m_draft;
    // The three marks that opened the current block of code, empty outside one.
    QString m_fence;
    bool m_hasStructure = false;
};

}

Scenario ScenarioTextReader::markdown(const QString &text)
{
    LineReader reader(text);
    // Blank lines come through as empty tokens and reach the draft too.
    for (const QStringView line : qTokenize(text, u'\n'))
        reader.read(line.toString());
    return reader.finish();
}
