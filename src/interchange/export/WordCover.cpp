/*
 * Writes the first page: the title lines, then up to three blocks built on tables. Teachers get a
 * table of facts, a plan with a duration gets a coloured bar with its legend, and a plan with
 * parts gets a table of them. The colours of the bar, the legend and the squares all come from the
 * accent of the step's type, which is what lets a reader match them. Every block is optional, so
 * the spacers between them also keep neighbouring tables from touching.
 */
#include "interchange/export/TypePalette.h"
#include "interchange/export/WordBody.h"
#include "interchange/layout/Labels.h"

#include <numeric>

using namespace ExportWord;
using Step = ExportContent::Step;

namespace {

/// The timeline is a table with a column for each step, and Word opens none with more.
constexpr qsizetype mostColumns = 63;

// `properties` follows the spacing, so it may only write what the schema puts later, such as the
// alignment.
void tight(Xml::Writer &xml, const Content &runs, const Content &properties = nothing)
{
    paragraph(
        xml,
        [&] {
            spacing(xml, 0, 0);
            properties();
        },
        runs);
}

void square(Xml::Writer &xml, const QString &text, const QString &type)
{
    run(xml, text, {.color = TypePalette::of(type).accent, .size = 22});
}

void factsTable(Xml::Writer &xml, const QList<ExportContent::Fact> &facts)
{
    constexpr int labelWidth = 1900;
    // Two pairs of label and value fill the text exactly: 2 * (1900 + 2919) = 9638.
    constexpr int valueWidth = textWidth / 2 - labelWidth;
    const TableLayout layout{.columns = {labelWidth, valueWidth, labelWidth, valueWidth},
                             .border = Line{"w:insideH", Grey::paper, 12},
                             .verticalMargin = 70,
                             .horizontalMargin = 120};
    // Rounds up, so five facts take three rows and the sixth place is a filler.
    const qsizetype rowCount = (facts.size() + 1) / 2;
    table(xml, layout, [&] {
        for (qsizetype first = 0; first < 2 * rowCount; first += 2) {
            row(xml, layout, [&] {
                for (qsizetype index = first; index < first + 2; ++index) {
                    // The filler keeps its width and background, so the last row looks complete,
                    // but its paragraph has no run.
                    const bool isFiller = index >= facts.size();
                    const auto text = [&](const QString &words, const RunStyle &style, int width) {
                        cell(xml, {width, Grey::soft}, [&] {
                            if (isFiller)
                                paragraph(xml, nothing, nothing);
                            else
                                tight(xml, [&] { run(xml, words, style); });
                        });
                    };
                    // `value()` gives an empty fact past the end of the list, where an index would
                    // be out of range.
                    text(facts.value(index).label, {.color = Grey::muted, .size = 18}, labelWidth);
                    text(facts.value(index).value, {.bold = true, .size = 20}, valueWidth);
                }
            });
        }
    });
}

/// Each step gets a least width, and a part of the rest in proportion to its duration.
QList<int> timelineWidths(const QList<Step> &steps, double total)
{
    // Needs at least one step and a total above zero, because the total is a divisor and `last()`
    // needs an element. Even 63 steps take only 4410 as least widths, which leaves 5228 to share
    // out.
    constexpr int leastWidth = 70;
    const double rest = textWidth - leastWidth * int(steps.size());
    QList<int> widths;
    // The clamp holds a share between nothing and the whole rest, whatever the step's minutes are.
    for (const Step &step : steps)
        widths.append(int(std::clamp(step.minutes * rest / total, 0.0, rest)) + leastWidth);
    // Truncation loses a little, and the last column takes it up. Steps of 10, 20 and 30 minutes
    // out of 60 get 1641, 3212 and 4784, which is 9637, so the last becomes 4785.
    widths.last() += textWidth - std::accumulate(widths.begin(), widths.end(), 0);
    return widths;
}

void timeline(Xml::Writer &xml, const QList<Step> &steps, double total)
{
    const QList<int> widths = timelineWidths(steps, total);
    paragraph(
        xml,
        [&] {
            // Keeps the caption on the same page as the bar.
            keepNext(xml);
            spacing(xml, 200, 80);
        },
        [&] { run(xml, "Déroulé", {.bold = true, .caps = true, .color = Grey::muted, .size = 16}); });
    // The exact height of 11 points makes a thin bar that no content can stretch.
    const TableLayout layout{.columns = widths, .height = 220};
    table(xml, layout, [&] {
        row(xml, layout, [&] {
            for (qsizetype index = 0; index < steps.size(); ++index) {
                // The white right border shows as a gap between steps, even between two of the
                // same type. The tiny spacer is there because a cell needs a paragraph.
                cell(xml,
                     {.width = widths[index],
                      .fill = TypePalette::of(steps[index].type).accent,
                      .border = Line{"w:right", Grey::paper, 12}},
                     [&] { spacer(xml, 1); });
            }
        });
    });
}

void legend(Xml::Writer &xml, const QList<ExportContent::Share> &shares)
{
    constexpr int size = 18;
    // Takes its text by value, since `replace` changes the string in place.
    const auto unbroken = [](QString text) { return text.replace(' ', QChar::Nbsp); };
    paragraph(
        xml, [&] { spacing(xml, 100, 160); },
        [&] {
            // No-break spaces hold the square, label and duration together. The four plain spaces
            // after them are the places where the line may wrap.
            for (const auto &[type, label, minutes] : shares) {
                square(xml, unbroken("■ "), type);
                run(xml, unbroken(label + ' '), {.color = Grey::secondary, .size = size});
                run(xml, unbroken(ExportContent::clock(minutes)), {.bold = true, .size = size});
                run(xml, "    ", {.size = size});
            }
        });
}

void squares(Xml::Writer &xml, const QList<Step> &steps)
{
    // A part without steps shows a dash, not a blank cell.
    if (steps.isEmpty())
        run(xml, "—", {.color = Grey::faint});
    for (qsizetype index = 0; index < steps.size(); ++index) {
        // The plain space lets a long series of squares wrap within its column.
        if (index > 0)
            run(xml, " ", {.size = 22});
        square(xml, "■", steps[index].type);
    }
}

void overview(Xml::Writer &xml, const QList<ExportContent::Part> &parts)
{
    // The columns add up to the text width: 5600 + 2638 + 1400 = 9638.
    const TableLayout layout{.columns = {5600, 2638, 1400}, .verticalMargin = 70, .horizontalMargin = 60};
    // The header and the parts share this row, so their widths and rules can't drift apart. The
    // rule is set on each cell because the table itself has no borders.
    const auto line = [&](const Content &title, const Content &steps, const Content &time) {
        const Line rule{"w:bottom", Grey::rule, 4};
        row(xml, layout, [&] {
            cell(xml, {.width = layout.columns[0], .border = rule}, [&] { tight(xml, title); });
            cell(xml, {.width = layout.columns[1], .border = rule}, [&] { tight(xml, steps); });
            cell(xml, {.width = layout.columns[2], .border = rule},
                 [&] { tight(xml, time, [&] { valued(xml, "w:jc", "right"); }); });
        });
    };
    const RunStyle header{.bold = true, .caps = true, .color = Grey::muted, .size = 15};
    table(xml, layout, [&] {
        line([&] { run(xml, "Séance", header); }, [&] { run(xml, "Activités", header); },
             [&] { run(xml, Labels::duration, header); });
        for (const ExportContent::Part &part : parts) {
            line(
                [&] {
                    run(xml, QString::number(part.number) + ". ", {.color = Grey::muted});
                    run(xml, part.title, {.bold = true});
                },
                [&] { squares(xml, part.steps); }, [&] { run(xml, ExportContent::clock(part.minutes)); });
        }
    });
}

}

void ExportWord::cover(Xml::Writer &xml, const ExportContent &content)
{
    paragraph(xml, WordStyles::eyebrow, nothing, [&] { run(xml, content.eyebrow()); });
    paragraph(xml, WordStyles::title, nothing, [&] { run(xml, content.title); });
    paragraph(xml, WordStyles::subtitle, nothing, [&] { run(xml, content.summary().join("  ·  ")); });
    // The spacer goes with the table: without it, the table of parts would touch this one whenever
    // the timeline is left out.
    if (content.audience == Audience::Teacher) {
        factsTable(xml, content.facts);
        spacer(xml, 10);
    }
    // The first condition keeps the total from being a zero divisor, the second respects the limit
    // on columns. The legend explains the bar, so both are left out together.
    if (const QList<Step> steps = content.steps(); content.minutes() > 0 && steps.size() <= mostColumns) {
        timeline(xml, steps, content.minutes());
        legend(xml, content.shares);
    }
    if (!content.parts.isEmpty()) {
        overview(xml, content.parts);
        spacer(xml, 4);
    }
}
