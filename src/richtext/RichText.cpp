#include "richtext/RichText.h"

#include "core/Patterns.h"
#include "core/Unicode.h"

#include <QUrl>

using namespace RichText;

namespace {

constexpr auto codeSource = R"(`([^`\n]+)`)";
constexpr auto boldSource = R"(\*\*([^*\n]+)\*\*)";
constexpr auto linkSource = R"(\[([^\]\n]+)\]\(((?i:https?://|mailto:)[^\s)<]+)\))";

const QRegularExpression &mathSpan()
{
    static const QRegularExpression pattern = Unicode::pattern(R"(\$\$[^$]+?\$\$|\$[^$\n]+?\$)");
    return pattern;
}

QString withInlineTags(QString html)
{
    static const std::pair<QRegularExpression, QString> tags[] = {
        {Unicode::pattern(codeSource), R"(<code>\1</code>)"},
        {Unicode::pattern(boldSource), R"(<strong>\1</strong>)"},
        {Unicode::pattern(R"((^|[^*])\*([^*\n]+)\*)"), R"(\1<em>\2</em>)"},
        {Unicode::pattern(linkSource), R"(<a href="\2">\1</a>)"},
    };
    for (const auto &[pattern, replacement] : tags)
        html.replace(pattern, replacement);
    return html;
}

/// The marks of inline text, in the order in which they win when two open at one place.
enum Mark { Code, Link, Bold, Italic, markCount };

/// The next mark of a text, from a position that only moves forward. Each mark's pattern is searched on its own, and
/// its match is kept until the position passes its start: searching all of them as one pattern again after each mark
/// would scan the rest of a long line anew every time, for a bracket that never closes, say.
class MarkFinder
{
public:
    explicit MarkFinder(const QString &text)
        : m_text(text)
        // Each search would otherwise check the whole text again. Text that is not valid UTF-16 matches nothing.
        , m_isValid(text.isValidUtf16())
    {
    }

    /// The mark that opens first at or after `position`, and of two at one place the first listed; nothing when
    /// none does.
    std::optional<std::pair<Mark, QRegularExpressionMatch>> next(qsizetype position)
    {
        // A star that closed the previous mark (\G) does not prevent italics from opening.
        static const QRegularExpression patterns[markCount] = {
            Unicode::pattern(codeSource),
            Unicode::pattern(linkSource),
            Unicode::pattern(boldSource),
            Unicode::pattern(R"((?:\G|(?<!\*))\*([^*\n]+)\*)"),
        };
        const auto search = [&](Mark mark, QRegularExpression::MatchOptions options = {}) {
            return patterns[mark].match(m_text, position, QRegularExpression::NormalMatch,
                                        options | QRegularExpression::DontCheckSubjectStringMatchOption);
        };
        std::optional<std::pair<Mark, QRegularExpressionMatch>> earliest;
        for (int mark = 0; m_isValid && mark < markCount; ++mark) {
            std::optional<QRegularExpressionMatch> &found = m_found[mark];
            if (!found || (found->hasMatch() && found->capturedStart() < position))
                found = search(Mark(mark));
            QRegularExpressionMatch match = *found;
            // Only italics depend on where a search starts: right after a star, they may also open at the position.
            if (mark == Italic && position > 0 && m_text[position - 1] == '*' && match.capturedStart() != position) {
                if (QRegularExpressionMatch here = search(Italic, QRegularExpression::AnchorAtOffsetMatchOption);
                    here.hasMatch())
                    match = here;
            }
            if (match.hasMatch() && (!earliest || match.capturedStart() < earliest->second.capturedStart()))
                earliest = std::pair(Mark(mark), match);
        }
        return earliest;
    }

private:
    const QString &m_text;
    bool m_isValid;
    std::optional<QRegularExpressionMatch> m_found[markCount];
};

/// Appends the runs of a text without formulas, each in `style` plus its own marks. It recurses only
/// into a mark's content, where that same mark cannot occur again.
void appendStyled(QList<Span> &spans, const QString &text, const Span &style)
{
    const auto append = [&spans](const QString &run, Span span) {
        span.text = run;
        if (!run.isEmpty())
            spans.append(span);
    };
    MarkFinder finder(text);
    qsizetype position = 0;
    while (const auto found = finder.next(position)) {
        const auto &[mark, match] = *found;
        append(text.sliced(position, match.capturedStart() - position), style);
        Span inner = style;
        if (mark == Code) {
            inner.code = true;
            append(match.captured(1), inner);
        } else {
            if (mark == Link)
                inner.link = match.captured(2);
            else
                (mark == Bold ? inner.bold : inner.italic) = true;
            appendStyled(spans, match.captured(1), inner);
        }
        position = match.capturedEnd();
    }
    append(text.sliced(position), style);
}

QString blockHtml(const Paragraph &paragraph)
{
    QStringList lines;
    for (const QString &line : paragraph.lines)
        lines.append(inlineHtml(line));
    return "<p>" + lines.join("<br>") + "</p>";
}

QString blockHtml(const Heading &heading)
{
    return QString("<h%1>%2</h%1>").arg(QString::number(heading.level), inlineHtml(heading.text));
}

QString blockHtml(const List &list)
{
    QString items;
    for (const QString &item : list.items)
        items += "<li>" + inlineHtml(item) + "</li>\n";
    return QString("<%1>\n%2</%1>").arg(list.ordered ? "ol" : "ul", items);
}

QString blockHtml(const Quote &quote)
{
    return "<blockquote>" + inlineHtml(quote.text) + "</blockquote>";
}

QString blockHtml(const Math &math)
{
    QString formula = math.formula.toHtmlEscaped();
    if (math.closed)
        return "<div class=\"math-block\">$$\n" + formula + "\n$$</div>";
    return "<p>$$<br>" + formula.replace('\n', "<br>") + "</p>";
}

}

QString RichText::html(const QString &text)
{
    QStringList pieces;
    for (const Block &block : blocks(text))
        pieces.append(std::visit([](const auto &kind) { return blockHtml(kind); }, block));
    return pieces.join('\n');
}

QString RichText::inlineHtml(const QString &line)
{
    // Formulas wait behind numbered placeholders, out of reach of the stars and brackets of the line.
    static const QRegularExpression placeholder("\uE000(0|[1-9][0-9]{0,8})\uE001");
    QStringList formulas;
    const QString protectedLine = Patterns::replaced(line, mathSpan(), [&](const QRegularExpressionMatch &formula) {
        formulas.append(formula.captured().toHtmlEscaped());
        return QString("\uE000%1\uE001").arg(formulas.size() - 1);
    });
    return Patterns::replaced(withInlineTags(protectedLine.toHtmlEscaped()), placeholder,
                              [&](const QRegularExpressionMatch &match) {
                                  return formulas.value(match.capturedView(1).toInt(), match.captured());
                              });
}

QList<Span> RichText::spans(const QString &line)
{
    QList<Span> spans;
    const auto appendFormula = [&](const QRegularExpressionMatch &match) {
        const QString formula = match.captured();
        const int delimiter = formula.startsWith("$$") ? 2 : 1;
        spans.append({.text = formula.sliced(delimiter).chopped(delimiter), .math = true});
    };
    Patterns::scan(
        line, mathSpan(), [&](const QString &text) { appendStyled(spans, text, {}); }, appendFormula);
    return spans;
}

QList<Span> RichText::attributed(const QString &line)
{
    QList<Span> spans;
    appendStyled(spans, line, {});
    for (Span &span : spans) {
        if (span.link && !QUrl(*span.link).isValid())
            span.link.reset();
    }
    return spans;
}

bool RichText::containsMath(const QString &text)
{
    static const QRegularExpression inlineFormula = Unicode::pattern(R"(\$[^$\n]+\$)");
    return text.contains("$$") || text.contains(inlineFormula);
}
