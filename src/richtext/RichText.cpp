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

/// Appends the runs of a text without formulas, each in `style` plus its own marks. It recurses only
/// into a mark's content, where that same mark cannot occur again.
void appendStyled(QList<Span> &spans, const QString &text, const Span &style)
{
    enum Group { Code = 1, LinkLabel, LinkTarget, Bold, Italic };
    // The earliest mark wins, and of two at one place the first listed. A star that closed the
    // previous mark (\G) does not prevent italics from opening.
    static const QRegularExpression marks =
        Unicode::pattern(QStringList{codeSource, linkSource, boldSource, R"((?:\G|(?<!\*))\*([^*\n]+)\*)"}.join('|'));

    const auto append = [&spans](const QString &run, Span span) {
        span.text = run;
        if (!run.isEmpty())
            spans.append(span);
    };
    const auto appendMarked = [&](const QRegularExpressionMatch &match) {
        Span inner = style;
        if (match.hasCaptured(Code)) {
            inner.code = true;
            append(match.captured(Code), inner);
        } else if (match.hasCaptured(LinkLabel)) {
            inner.link = match.captured(LinkTarget);
            appendStyled(spans, match.captured(LinkLabel), inner);
        } else {
            const bool isBold = match.hasCaptured(Bold);
            (isBold ? inner.bold : inner.italic) = true;
            appendStyled(spans, match.captured(isBold ? Bold : Italic), inner);
        }
    };
    Patterns::scan(
        text, marks, [&](const QString &plain) { append(plain, style); }, appendMarked);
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
