#include "interchange/export/TypePalette.h"
#include "interchange/export/WordBody.h"
#include "interchange/layout/Labels.h"

#include <numeric>

using namespace ExportWord;
using Step = ExportContent::Step;

namespace {

/// The timeline is a table with a column for each step, and Word opens none with more.
constexpr qsizetype mostColumns = 63;

QString tight(const QString &runs, const QString &properties = {})
{
    return paragraph(runs, spacing(0, 0) + properties);
}

QString square(const QString &text, const QString &type)
{
    return run(text, {.color = TypePalette::of(type).accent, .size = 22});
}

QString factsTable(const QList<ExportContent::Fact> &facts)
{
    constexpr int labelWidth = 1900;
    constexpr int valueWidth = textWidth / 2 - labelWidth;
    QList<QList<Cell>> rows((facts.size() + 1) / 2);
    for (qsizetype index = 0; index < 2 * rows.size(); ++index) {
        const bool isFiller = index >= facts.size();
        const auto cell = [&](const QString &text, const RunStyle &style, int width) {
            return Cell{isFiller ? paragraph({}) : tight(run(text, style)), width, Grey::soft};
        };
        rows[index / 2] += {cell(facts.value(index).label, {.color = Grey::muted, .size = 18}, labelWidth),
                            cell(facts.value(index).value, {.bold = true, .size = 20}, valueWidth)};
    }
    return table(rows, {.columns = {labelWidth, valueWidth, labelWidth, valueWidth},
                        .borders = line("w:insideH", Grey::paper, 12),
                        .verticalMargin = 70,
                        .horizontalMargin = 120});
}

/// Each step gets a least width, and a part of the rest in proportion to its duration.
QList<int> timelineWidths(const QList<Step> &steps, double total)
{
    constexpr int leastWidth = 70;
    const double rest = textWidth - leastWidth * int(steps.size());
    QList<int> widths;
    for (const Step &step : steps)
        widths.append(int(std::clamp(step.minutes * rest / total, 0.0, rest)) + leastWidth);
    widths.last() += textWidth - std::accumulate(widths.begin(), widths.end(), 0);
    return widths;
}

QString timeline(const QList<Step> &steps, double total)
{
    const QList<int> widths = timelineWidths(steps, total);
    QList<Cell> cells;
    for (const Step &step : steps) {
        cells.append({.xml = spacer(1),
                      .width = widths[cells.size()],
                      .fill = TypePalette::of(step.type).accent,
                      .borders = line("w:right", Grey::paper, 12)});
    }
    return paragraph(run("Déroulé", {.bold = true, .caps = true, .color = Grey::muted, .size = 16}),
                     keepNext() + spacing(200, 80))
           + table({cells}, {.columns = widths, .height = 220});
}

QString legend(const QList<ExportContent::Share> &shares)
{
    constexpr int size = 18;
    const auto unbroken = [](QString text) { return text.replace(' ', QChar::Nbsp); };
    QString runs;
    for (const auto &[type, label, minutes] : shares) {
        runs += square(unbroken("■ "), type) + run(unbroken(label + ' '), {.color = Grey::secondary, .size = size})
                + run(unbroken(ExportContent::clock(minutes)), {.bold = true, .size = size})
                + run("    ", {.size = size});
    }
    return paragraph(runs, spacing(100, 160));
}

QString squares(const QList<Step> &steps)
{
    QStringList runs;
    for (const Step &step : steps)
        runs.append(square("■", step.type));
    return runs.isEmpty() ? run("—", {.color = Grey::faint}) : runs.join(run(" ", {.size = 22}));
}

QString overview(const QList<ExportContent::Part> &parts)
{
    const QList<int> columns{5600, 2638, 1400};
    const auto row = [&](const QString &title, const QString &steps, const QString &time) {
        const QString rule = line("w:bottom", Grey::rule, 4);
        return QList<Cell>{{.xml = tight(title), .width = columns[0], .borders = rule},
                           {.xml = tight(steps), .width = columns[1], .borders = rule},
                           {.xml = tight(time, valued("w:jc", "right")), .width = columns[2], .borders = rule}};
    };
    const RunStyle header{.bold = true, .caps = true, .color = Grey::muted, .size = 15};
    QList<QList<Cell>> rows{row(run("Séance", header), run("Activités", header), run(Labels::duration, header))};
    for (const ExportContent::Part &part : parts) {
        rows.append(
            row(run(QString::number(part.number) + ". ", {.color = Grey::muted}) + run(part.title, {.bold = true}),
                squares(part.steps), run(ExportContent::clock(part.minutes))));
    }
    return table(rows, {.columns = columns, .verticalMargin = 70, .horizontalMargin = 60});
}

}

QString ExportWord::cover(const ExportContent &content)
{
    QString xml = paragraph(run(content.eyebrow()), WordStyles::eyebrow)
                  + paragraph(run(content.title), WordStyles::title)
                  + paragraph(run(content.summary().join("  ·  ")), WordStyles::subtitle);
    if (content.audience == Audience::Teacher)
        xml += factsTable(content.facts) + spacer(10);
    if (const QList<Step> steps = content.steps(); content.minutes() > 0 && steps.size() <= mostColumns)
        xml += timeline(steps, content.minutes()) + legend(content.shares);
    if (!content.parts.isEmpty())
        xml += overview(content.parts) + spacer(4);
    return xml;
}
