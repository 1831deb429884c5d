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
    // Every line holds on to the next, or a page could end between a label and its value.
    const auto text = [](const QString &words, const RunStyle &style, int spaceAfter) {
        return paragraph(run(words, style), keepNext() + spacing(0, spaceAfter));
    };
    const RunStyle label{.bold = true, .caps = true, .color = Grey::muted, .size = 15};

    QList<QList<Cell>> rows;
    for (qsizetype first = 0; first < step.facts.size(); first += perRow) {
        QList<Cell> labels(perRow, {spacer(1, keepNext()), width, fill});
        QList<Cell> values = labels;
        for (qsizetype column = 0; column < perRow && first + column < step.facts.size(); ++column) {
            labels[column].xml = text(step.facts[first + column].label, label, 0);
            values[column].xml = text(step.facts[first + column].value, {.bold = true, .size = 20}, 40);
        }
        rows << labels << values;
    }
    if (!step.competencies.isEmpty()) {
        QString lines;
        for (const QString &competency : step.competencies)
            lines += text(competency, {.size = 19}, 20);
        for (const QString &xml : {text(Labels::competencies, label, 0), lines})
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
    BodyWriter(QByteArray &xml, const ExportContent &content, Prose &prose)
        : m_xml(xml)
        , m_content(content)
        , m_prose(prose)
    {
    }

    void write(const QDateTime &date)
    {
        add(cover(m_content));
        for (const auto &[title, markdown] : m_content.sections)
            addText(title, WordStyles::heading1, markdown);
        if (!m_content.outcomes.isEmpty())
            add(paragraph(run(Labels::outcomes.label), WordStyles::heading1) + m_prose.bullets(m_content.outcomes));
        for (const ExportContent::Part &part : m_content.parts)
            addPart(part);
        add(paragraph(run(ExportContent::closingLine(date)), WordStyles::meta));
    }

private:
    void addPart(const ExportContent::Part &part)
    {
        add(paragraph(run(QString::number(part.number) + ". ", {.color = Grey::faint}) + run(part.title),
                      WordStyles::heading1));
        add(paragraph(run(ExportContent::partSummary(part)), WordStyles::meta));
        addText(Labels::objectives.label, WordStyles::heading3, part.objectives);
        addText(Labels::intentions.label, WordStyles::heading3, part.intentions);
        for (const Step &step : part.steps)
            addStep(step);
        addText(Labels::momentNotes.label, WordStyles::heading3, part.notes);
    }

    void addStep(const Step &step)
    {
        const TypePalette colors = TypePalette::of(step.type);
        add(stepHeading(step, colors) + fiche(step, colors.wash));
        addText(Labels::description.label, WordStyles::fieldLabel, step.description);
        if (!step.instructions.isEmpty())
            add(spacer(6, keepNext())
                + instructionsBox(m_content.instructionsLabel(), m_prose.markdown(step.instructions), colors));
        addText(Labels::notes.label, WordStyles::fieldLabel, step.notes, {.color = Grey::secondary});
        add(spacer(8));
    }

    /// An empty text gets no heading either.
    void addText(const QString &heading, WordStyle headingStyle, const QString &markdown, const RunStyle &style = {})
    {
        if (!markdown.isEmpty())
            add(paragraph(run(heading), headingStyle) + m_prose.markdown(markdown, style));
    }

    void add(const QString &xml) { m_xml += xml.toUtf8(); }

    QByteArray &m_xml;
    const ExportContent &m_content;
    Prose &m_prose;
};

}

void ExportWord::build(QByteArray &xml, const ExportContent &content, const QDateTime &date, Prose &prose)
{
    BodyWriter(xml, content, prose).write(date);
}
