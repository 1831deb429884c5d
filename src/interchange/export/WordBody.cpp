/*
 * Writes the body of the Word document from the export content, cover first and closing line last.
 * The free functions draw the fixed blocks of a step, namely its heading, its card of facts and
 * its box of instructions, and the class walks the parts and steps and calls them. Teachers' texts
 * go through the shared `Prose`, which writes into the same XML and numbers links and lists as it
 * meets them. The walk must therefore happen once, and before anyone asks that `Prose` for its
 * links or its numbering.
 */
#include "interchange/export/WordBody.h"

#include "interchange/export/TypePalette.h"
#include "interchange/layout/Labels.h"

using namespace ExportWord;
using Step = ExportContent::Step;

namespace {

/// The card of an activity's facts: four to a row, each label above its value, then the competencies.
void fiche(Xml::Writer &xml, const Step &step, const QString &fill)
{
    constexpr int perRow = 4;
    // The division drops a remainder: 9638 / 4 gives 2409, so the card is 9636 wide, two
    // twentieths of a point short of the text.
    constexpr int width = textWidth / perRow;
    // Every line holds on to the next, or a page could end between a label and its value.
    const auto text = [&](const QString &words, const RunStyle &style, int spaceAfter) {
        paragraph(
            xml,
            [&] {
                keepNext(xml);
                spacing(xml, 0, spaceAfter);
            },
            [&] { run(xml, words, style); });
    };
    const RunStyle label{.bold = true, .caps = true, .color = Grey::muted, .size = 15};
    const RunStyle value{.bold = true, .size = 20};
    const TableLayout layout{.columns = QList<int>(perRow, width), .verticalMargin = 50, .horizontalMargin = 140};
    // Labels and values sit in separate table rows, so values line up even when a label beside
    // them wraps. Five facts make four rows: labels 0 to 3, their values, label 4 with three
    // fillers, then its value with three fillers.
    const auto factsRow = [&](qsizetype first, const auto &line) {
        row(xml, layout, [&] {
            for (qsizetype column = first; column < first + perRow; ++column) {
                cell(xml, {width, fill}, [&] {
                    // A row must fill all four columns, and a cell must hold a paragraph, so a
                    // missing fact becomes an empty paragraph one point high. It is kept with the
                    // next like the others.
                    if (column < step.facts.size())
                        line(step.facts[column]);
                    else
                        spacer(xml, 1, [&] { keepNext(xml); });
                });
            }
        });
    };
    table(xml, layout, [&] {
        for (qsizetype first = 0; first < step.facts.size(); first += perRow) {
            factsRow(first, [&](const ExportContent::Fact &fact) { text(fact.label, label, 0); });
            factsRow(first, [&](const ExportContent::Fact &fact) { text(fact.value, value, 40); });
        }
        if (step.competencies.isEmpty())
            return;
        // One cell spans the four columns, since a row with a single narrow cell would not match
        // the grid.
        const auto wholeRow = [&](const Content &content) {
            row(xml, layout, [&] { cell(xml, {perRow * width, fill, perRow}, content); });
        };
        wholeRow([&] { text(Labels::competencies, label, 0); });
        wholeRow([&] {
            for (const QString &competency : step.competencies)
                text(competency, {.size = 19}, 20);
        });
    });
}

void stepHeading(Xml::Writer &xml, const Step &step, const TypePalette &colors)
{
    // The style gives the spacing and outline level; only the colours of the type are set here.
    // The border comes before the shading because the schema wants that order.
    paragraph(
        xml, WordStyles::heading2,
        [&] {
            xml.element("w:pBdr", [&] { Line{"w:left", colors.accent, 36, 8}.write(xml); });
            shading(xml, colors.tint);
        },
        [&] {
            run(xml, step.number + ' ', {.color = colors.deep});
            run(xml, step.typeLabel);
        });
}

void instructionsBox(Xml::Writer &xml, const QString &label, const Content &paragraphs, const TypePalette &colors)
{
    // A border given to the layout is the only one drawn, here a bar of 24 eighths, or 3 points,
    // on the left. Long instructions may run over a page end, so this row is allowed to split.
    const TableLayout layout{.columns = {textWidth},
                             .border = Line{"w:left", colors.accent, 24},
                             .verticalMargin = 60,
                             .horizontalMargin = 200,
                             .cantSplit = false};
    table(xml, layout, [&] {
        row(xml, layout, [&] {
            // The label is a paragraph of its own, so the cell stays valid even if `paragraphs`
            // writes nothing.
            cell(xml, {textWidth, colors.tint}, [&] {
                paragraph(xml, WordStyles::fieldLabel, nothing, [&] { run(xml, label, {.color = colors.deep}); });
                paragraphs();
            });
        });
    });
}

/// Writes in reading order, which is the order in which links and lists get their numbers.
class BodyWriter
{
public:
    BodyWriter(Xml::Writer &xml, const ExportContent &content, Prose &prose)
        : m_xml(xml)
        , m_content(content)
        , m_prose(prose)
    {
    }

    void write(const QDateTime &date)
    {
        cover(m_xml, m_content);
        for (const auto &[title, markdown] : m_content.sections)
            addText(title, WordStyles::heading1, markdown);
        // The heading is tied to the list: without outcomes, neither is written.
        if (!m_content.outcomes.isEmpty()) {
            heading(Labels::outcomes.label, WordStyles::heading1);
            m_prose.bullets(m_content.outcomes);
        }
        for (const ExportContent::Part &part : m_content.parts)
            addPart(part);
        heading(ExportContent::closingLine(date), WordStyles::meta);
    }

private:
    void addPart(const ExportContent::Part &part)
    {
        paragraph(m_xml, WordStyles::heading1, nothing, [&] {
            run(m_xml, QString::number(part.number) + ". ", {.color = Grey::faint});
            run(m_xml, part.title);
        });
        heading(ExportContent::partSummary(part), WordStyles::meta);
        addText(Labels::objectives.label, WordStyles::heading3, part.objectives);
        addText(Labels::intentions.label, WordStyles::heading3, part.intentions);
        // The objectives and intentions come before the steps and the notes after them. Moving one
        // also changes which link and list numbers its text receives.
        for (const Step &step : part.steps)
            addStep(step);
        addText(Labels::momentNotes.label, WordStyles::heading3, part.notes);
    }

    void addStep(const Step &step)
    {
        const TypePalette colors = TypePalette::of(step.type);
        stepHeading(m_xml, step, colors);
        fiche(m_xml, step, colors.wash);
        addText(Labels::description.label, WordStyles::fieldLabel, step.description);
        // Word joins two tables that touch, so a gap must stand between the card and this box when
        // there is no description. It is kept with the next paragraph so that it doesn't end a
        // page alone.
        if (!step.instructions.isEmpty()) {
            spacer(m_xml, 6, [&] { keepNext(m_xml); });
            instructionsBox(
                m_xml, m_content.instructionsLabel(), [&] { m_prose.markdown(step.instructions); }, colors);
        }
        // The grey applies to the runs of the notes, not to their heading, which keeps its style's
        // colour.
        addText(Labels::notes.label, WordStyles::fieldLabel, step.notes, {.color = Grey::secondary});
        // Also parts the box of instructions, a table, from whatever comes next.
        spacer(m_xml, 8);
    }

    /// A paragraph of one run in that style.
    void heading(const QString &text, WordStyle style)
    {
        paragraph(m_xml, style, nothing, [&] { run(m_xml, text); });
    }

    /// An empty text gets no heading either.
    void addText(const QString &title, WordStyle headingStyle, const QString &markdown, const RunStyle &style = {})
    {
        if (markdown.isEmpty())
            return;
        heading(title, headingStyle);
        m_prose.markdown(markdown, style);
    }

    Xml::Writer &m_xml;
    const ExportContent &m_content;
    Prose &m_prose;
};

}

void ExportWord::build(Xml::Writer &xml, const ExportContent &content, const QDateTime &date, Prose &prose)
{
    BodyWriter(xml, content, prose).write(date);
}
