/*
 * Turns Markdown into Word paragraphs and keeps count of what the rest of the package must
 * declare. Text is parsed into blocks, each block is sent to its overload, and its lines are split
 * into spans that become runs or hyperlinks. On the way, links are collected and numbered lists
 * counted. `numbering` reads that count, and `links` hands out the collection, so both are
 * complete only after the last text has been written.
 */
#include "interchange/export/WordProse.h"

using namespace ExportWord;

namespace {

// Raw markup, inserted between runs, so it has to be a whole run itself.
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
    // A span can add bold or italic but never remove what the caller asked for.
    style.bold = style.bold || span.bold;
    style.italic = style.italic || span.italic;
    if (span.code) {
        style.color = "B42318";
        style.font = "Menlo";
    }
    // Applied last, so the font of a formula wins over that of code.
    return span.math ? forMath(style) : style;
}

void listDefinition(Xml::Writer &xml, int id, const char *format, const char *mark, int hanging, const RunStyle &style)
{
    xml.element("w:abstractNum", {{"w:abstractNumId", id}}, [&] {
        valued(xml, "w:multiLevelType", "singleLevel");
        xml.element("w:lvl", {{"w:ilvl", 0}}, [&] {
            valued(xml, "w:start", 1);
            valued(xml, "w:numFmt", format);
            // "%1" in a mark is replaced by the item's number, so the third item of a numbered
            // list shows "3.".
            valued(xml, "w:lvlText", mark);
            valued(xml, "w:lvlJc", "left");
            // The text starts at 357 and the mark hangs to its left: a bullet at 357 - 247 = 110,
            // a number at 357 - 300 = 57.
            xml.element("w:pPr", [&] { xml.empty("w:ind", {{"w:left", 357}, {"w:hanging", hanging}}); });
            style.write(xml);
        });
    });
}

void listInstance(Xml::Writer &xml, int id, int definition, const Content &overrides = nothing)
{
    xml.element("w:num", {{"w:numId", id}}, [&] {
        valued(xml, "w:abstractNumId", definition);
        overrides();
    });
}

/// Lines of one paragraph, each written by `line`.
void brokenLines(Xml::Writer &xml, const QStringList &lines, const auto &line)
{
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // Breaks go between lines only, so one line gets none and the last has none after it.
        if (index > 0)
            xml.markup(lineBreak);
        line(lines[index]);
    }
}

}

Prose::Prose(Xml::Writer &xml)
    : m_xml(xml)
{
}

void Prose::markdown(const QString &text, const RunStyle &style)
{
    // The type of the block picks the `block` overload at compile time, so a new kind of block
    // needs its own overload to build.
    for (const RichText::Block &any : RichText::blocks(text))
        std::visit([&, this](const auto &kind) { this->block(kind, style); }, any);
}

void Prose::numbering(Xml::Writer &xml) const
{
    xml.element("w:numbering", {{"xmlns:w", mainNamespace}}, [&] {
        // The schema wants all definitions before the first instance.
        listDefinition(xml, bulletDefinition, "bullet", "•", 247, {.color = Grey::muted});
        listDefinition(xml, numberDefinition, "decimal", "%1.", 300, {});
        listInstance(xml, bulletInstance, bulletDefinition);
        // The ids match those given out while writing: after two numbered lists, the instances are
        // 2 and 3.
        for (int list = 1; list <= m_orderedLists; ++list) {
            listInstance(xml, bulletInstance + list, numberDefinition, [&] {
                // Instances of one definition would otherwise go on counting from the list before.
                xml.element("w:lvlOverride", {{"w:ilvl", 0}}, [&] { valued(xml, "w:startOverride", 1); });
            });
        }
    });
}

void Prose::inlineRuns(const QString &line, const RunStyle &style)
{
    for (const RichText::Span &span : RichText::spans(line)) {
        if (span.link)
            linked(*span.link, span.text, forSpan(style, span));
        else
            run(m_xml, span.text, forSpan(style, span));
    }
}

void Prose::linked(const QString &target, const QString &text, RunStyle style)
{
    // Ids count from "rIdLink1". The same id goes into the relationship and the element, which is
    // how Word finds the target. A target used twice gets two entries.
    const QString id = "rIdLink" + QString::number(m_links.size() + 1);
    m_links.append(
        {.id = id, .type = OfficePackage::relationshipType("hyperlink"), .target = target, .isExternal = true});
    // Replaces only the character style; bold, italic or a font from the span stay.
    style.style = WordStyles::hyperlink.id;
    m_xml.element("w:hyperlink", {{"r:id", id}, {"w:history", 1}}, [&] { run(m_xml, text, style); });
}

void Prose::block(const RichText::Paragraph &text, const RunStyle &style)
{
    paragraph(m_xml, nothing,
              [&] { brokenLines(m_xml, text.lines, [&](const QString &line) { inlineRuns(line, style); }); });
}

void Prose::block(const RichText::Heading &heading, const RunStyle &style)
{
    paragraph(m_xml, WordStyles::heading4, nothing, [&] { inlineRuns(heading.text, style); });
}

void Prose::block(const RichText::List &list, const RunStyle &style)
{
    // Bulleted lists get 1. The count goes up before it is added, so the first numbered list gets
    // 2 and the next 3. It rises once per list, not per item, or each item would start at 1.
    const int instance = bulletInstance + (list.ordered ? ++m_orderedLists : 0);
    const auto marks = [&] {
        m_xml.element("w:numPr", [&] {
            valued(m_xml, "w:ilvl", 0);
            valued(m_xml, "w:numId", instance);
        });
    };
    for (const QString &item : list.items)
        paragraph(m_xml, WordStyles::listParagraph, marks, [&] { inlineRuns(item, style); });
}

void Prose::block(const RichText::Quote &quote, const RunStyle &style)
{
    paragraph(m_xml, WordStyles::quote, nothing, [&] { inlineRuns(quote.text, style); });
}

void Prose::block(const RichText::Math &math, const RunStyle &style)
{
    paragraph(
        m_xml, [&] { valued(m_xml, "w:jc", "center"); },
        [&] {
            // The lines of a formula stay in one centred paragraph, parted by breaks.
            brokenLines(m_xml, math.formula.split('\n'),
                        [&](const QString &line) { run(m_xml, line, forMath(style)); });
        });
}
