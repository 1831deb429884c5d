#include "interchange/export/WordProse.h"

using namespace ExportWord;

namespace {

constexpr auto lineBreak = "<w:r><w:br/></w:r>";

constexpr int bulletDefinition = 0;
constexpr int numberDefinition = 1;

/// Every bulleted list shares this instance. Each numbered list has one of those after it, to count from 1 again.
constexpr int bulletInstance = 1;

/// A formula is shown as its source.
RunStyle forMath(RunStyle style)
{
    style.italic = true;
    style.font = "Cambria Math";
    return style;
}

RunStyle forSpan(RunStyle style, const RichText::Span &span)
{
    style.bold = style.bold || span.bold;
    style.italic = style.italic || span.italic;
    if (span.code) {
        style.color = "B42318";
        style.font = "Menlo";
    }
    return span.math ? forMath(style) : style;
}

QString listDefinition(int id, const QString &format, const QString &mark, int hanging, const RunStyle &style)
{
    const QString indent = Xml::empty("w:ind", {{"w:left", 357}, {"w:hanging", hanging}});
    const QString level = valued("w:start", 1) + valued("w:numFmt", format) + valued("w:lvlText", mark)
                          + valued("w:lvlJc", "left") + Xml::element("w:pPr", indent) + style.xml();
    return Xml::element("w:abstractNum", {{"w:abstractNumId", id}},
                        valued("w:multiLevelType", "singleLevel") + Xml::element("w:lvl", {{"w:ilvl", 0}}, level));
}

QString listInstance(int id, int definition, const QString &overrides = {})
{
    return Xml::element("w:num", {{"w:numId", id}}, valued("w:abstractNumId", definition) + overrides);
}

}

QString Prose::markdown(const QString &text, const RunStyle &style)
{
    QString xml;
    for (const RichText::Block &any : RichText::blocks(text))
        xml += std::visit([&, this](const auto &kind) { return this->block(kind, style); }, any);
    return xml;
}

QString Prose::numbering() const
{
    const QString restart = Xml::element("w:lvlOverride", {{"w:ilvl", 0}}, valued("w:startOverride", 1));
    QString xml = listDefinition(bulletDefinition, "bullet", "•", 247, {.color = Grey::muted})
                  + listDefinition(numberDefinition, "decimal", "%1.", 300, {})
                  + listInstance(bulletInstance, bulletDefinition);
    for (int list = 1; list <= m_orderedLists; ++list)
        xml += listInstance(bulletInstance + list, numberDefinition, restart);
    return Xml::element("w:numbering", {{"xmlns:w", mainNamespace}}, xml);
}

QString Prose::inlineRuns(const QString &line, const RunStyle &style)
{
    QString xml;
    for (const RichText::Span &span : RichText::spans(line))
        xml += span.link ? linked(*span.link, span.text, forSpan(style, span)) : run(span.text, forSpan(style, span));
    return xml;
}

QString Prose::linked(const QString &target, const QString &text, RunStyle style)
{
    const QString id = "rIdLink" + QString::number(m_links.size() + 1);
    m_links.append(
        {.id = id, .type = OfficePackage::relationshipType("hyperlink"), .target = target, .isExternal = true});
    style.style = WordStyles::hyperlink.id;
    return Xml::element("w:hyperlink", {{"r:id", id}, {"w:history", 1}}, run(text, style));
}

QString Prose::block(const RichText::Paragraph &text, const RunStyle &style)
{
    QStringList lines;
    for (const QString &line : text.lines)
        lines.append(inlineRuns(line, style));
    return paragraph(lines.join(lineBreak));
}

QString Prose::block(const RichText::Heading &heading, const RunStyle &style)
{
    return paragraph(inlineRuns(heading.text, style), WordStyles::heading4);
}

QString Prose::block(const RichText::List &list, const RunStyle &style)
{
    const int instance = bulletInstance + (list.ordered ? ++m_orderedLists : 0);
    const QString marks = Xml::element("w:numPr", valued("w:ilvl", 0) + valued("w:numId", instance));
    QString xml;
    for (const QString &item : list.items)
        xml += paragraph(inlineRuns(item, style), WordStyles::listParagraph, marks);
    return xml;
}

QString Prose::block(const RichText::Quote &quote, const RunStyle &style)
{
    return paragraph(inlineRuns(quote.text, style), WordStyles::quote);
}

QString Prose::block(const RichText::Math &math, const RunStyle &style)
{
    QStringList lines;
    for (const QString &line : math.formula.split('\n'))
        lines.append(run(line, forMath(style)));
    return paragraph(lines.join(lineBreak), valued("w:jc", "center"));
}
