#include "interchange/export/WordBody.h"

#include "interchange/export/TypePalette.h"
#include "interchange/layout/Labels.h"

using namespace ExportWord;
using Step = ExportContent::Step;

namespace {

/// The card of an activity's facts: four to a row, each label above its value, then the competencies.
QString fiche(const Step &step, const QString &fill)
{
    constexpr int perRow = 4;
    constexpr int width = textWidth / perRow;
    const auto label = [](const QString &text) {
        return paragraph(run(text, {.bold = true, .caps = true, .color = Grey::muted, .size = 15}), spacing(0, 0));
    };
    const auto value = [](const QString &text) { return paragraph(run(text, {.bold = true, .size = 20}), spacing(0, 40)); };

    QList<QList<Cell>> rows;
    for (qsizetype first = 0; first < step.facts.size(); first += perRow) {
        QList<Cell> labels(perRow, {paragraph({}), width, fill});
        QList<Cell> values = labels;
        for (qsizetype column = 0; column < perRow && first + column < step.facts.size(); ++column) {
            labels[column].xml = label(step.facts[first + column].label);
            values[column].xml = value(step.facts[first + column].value);
        }
        rows << labels << values;
    }
    if (!step.competencies.isEmpty()) {
        QString lines;
        for (const QString &competency : step.competencies)
            lines += paragraph(run(competency, {.size = 19}), spacing(0, 20));
        for (const QString &xml : {label(Labels::competencies), lines})
            rows << QList<Cell>{{xml, perRow * width, fill, perRow}};
    }
    return table(rows, {.columns = QList<int>(perRow, width), .verticalMargin = 50, .horizontalMargin = 140});
}

QString stepHeading(const Step &step, const TypePalette &colors)
{
    return paragraph(run(step.number + ' ', {.color = colors.deep}) + run(step.typeLabel), WordStyles::heading2,
                     Xml::element("w:pBdr", line("w:left", colors.accent, 36, 8)) + shading(colors.tint));
}

QString instructionsBox(const QString &label, const QString &paragraphs, const TypePalette &colors)
{
    const Cell box{paragraph(run(label, {.color = colors.deep}), WordStyles::fieldLabel) + paragraphs, textWidth,
                   colors.tint};
    return table({{box}}, {.columns = {textWidth},
                           .borders = line("w:left", colors.accent, 24),
                           .verticalMargin = 60,
                           .horizontalMargin = 200,
                           .cantSplit = false});
}

/// Appends in reading order, which is the order in which links and lists get their numbers.
class BodyWriter
{
public:
    BodyWriter(const ExportContent &content, Prose &prose)
        : m_content(content)
        , m_prose(prose)
    {
    }

    QString write()
    {
        for (const auto &[title, markdown] : m_content.sections)
            addText(title, WordStyles::heading1, markdown);
        if (!m_content.outcomes.isEmpty())
            m_xml += paragraph(run(Labels::outcomes.label), WordStyles::heading1) + m_prose.bullets(m_content.outcomes);
        for (const ExportContent::Part &part : m_content.parts)
            addPart(part);
        return m_xml;
    }

private:
    void addPart(const ExportContent::Part &part)
    {
        m_xml += paragraph(run(QString::number(part.number) + ". ", {.color = Grey::faint}) + run(part.title),
                           WordStyles::heading1);
        m_xml += paragraph(run(ExportContent::partSummary(part)), WordStyles::meta);
        addText(Labels::objectives.label, WordStyles::heading3, part.objectives);
        addText(Labels::intentions.label, WordStyles::heading3, part.intentions);
        for (const Step &step : part.steps)
            addStep(step);
        addText(Labels::momentNotes.label, WordStyles::heading3, part.notes);
    }

    void addStep(const Step &step)
    {
        const TypePalette colors = TypePalette::of(step.type);
        m_xml += stepHeading(step, colors) + fiche(step, colors.wash);
        addText(Labels::description.label, WordStyles::fieldLabel, step.description);
        if (!step.instructions.isEmpty())
            m_xml += spacer(6) + instructionsBox(m_content.instructionsLabel(), m_prose.markdown(step.instructions), colors);
        addText(Labels::notes.label, WordStyles::fieldLabel, step.notes, {.color = Grey::secondary});
        m_xml += spacer(8);
    }

    /// An empty text gets no heading either.
    void addText(const QString &heading, WordStyle headingStyle, const QString &markdown, const RunStyle &style = {})
    {
        if (!markdown.isEmpty())
            m_xml += paragraph(run(heading), headingStyle) + m_prose.markdown(markdown, style);
    }

    const ExportContent &m_content;
    Prose &m_prose;
    QString m_xml;
};

}

QString ExportWord::build(const ExportContent &content, const QDateTime &date, Prose &prose)
{
    return cover(content) + BodyWriter(content, prose).write()
           + paragraph(run(ExportContent::closingLine(date)), WordStyles::meta);
}
