/*
 * Writes the style sheet that the document's paragraphs and links refer to by id. Document
 * defaults come first, then the normal paragraph style, the paragraph styles based on it, and last
 * the character and table styles. The paragraph styles are a table of data: each entry pairs a
 * function that writes paragraph properties with the run style to apply, and one loop turns them
 * into XML. As elsewhere, the order of the calls is the order that the schema demands.
 */
#include "interchange/export/WordMarkup.h"

#include <functional>

using namespace ExportWord;

namespace {

struct ParagraphStyle
{
    // `properties` is called inside the paragraph properties and must keep their order. `next` is
    // the style Word gives to the paragraph typed after this one.
    WordStyle style;
    std::function<void(Xml::Writer &)> properties;
    RunStyle text;
    WordStyle next = WordStyles::normal;
};

void fonts(Xml::Writer &xml)
{
    const char *font = "Arial";
    // Four slots cover the ranges of characters Word tells apart; one left out could fall back to
    // another font.
    xml.empty("w:rFonts", {{"w:ascii", font}, {"w:hAnsi", font}, {"w:eastAsia", font}, {"w:cs", font}});
}

void defaults(Xml::Writer &xml)
{
    // In half points, so the text is 10.5 points high.
    constexpr int size = 21;
    xml.element("w:docDefaults", [&] {
        xml.element("w:rPrDefault", [&] {
            xml.element("w:rPr", [&] {
                fonts(xml);
                valued(xml, "w:color", Grey::ink);
                valued(xml, "w:sz", size);
                valued(xml, "w:szCs", size);
                xml.empty("w:lang", {{"w:val", "fr-FR"}, {"w:eastAsia", "en-US"}, {"w:bidi", "ar-SA"}});
            });
        });
        xml.element("w:pPrDefault", [&] {
            xml.element("w:pPr", [&] {
                // With the rule "auto", a line counts 240, so 284 is about 1.18 lines.
                xml.empty("w:spacing", {{"w:after", 100}, {"w:line", 284}, {"w:lineRule", "auto"}});
            });
        });
    });
}

QList<ParagraphStyle> paragraphStyles()
{
    using namespace WordStyles;
    using Properties = std::function<void(Xml::Writer &)>;
    // Holds a heading to the text below it and keeps its own lines on one page.
    const auto keepTogether = [](Xml::Writer &xml) {
        keepNext(xml);
        xml.empty("w:keepLines");
    };
    const auto outline = [](Xml::Writer &xml, int level) { valued(xml, "w:outlineLvl", level); };
    // The returned function runs after this one has ended, so it holds its own copy of the line.
    // For the same reason the functions below capture by value: a reference to a local would
    // dangle once the list is returned.
    const auto border = [](const Line &line) {
        return [line](Xml::Writer &xml) { xml.element("w:pBdr", [&] { line.write(xml); }); };
    };
    const auto spaced = [](int before, int after) { return [=](Xml::Writer &xml) { spacing(xml, before, after); }; };
    const auto capitals = [](int letterSpacing, int size) {
        return RunStyle{.bold = true, .caps = true, .color = Grey::muted, .letterSpacing = letterSpacing, .size = size};
    };
    const auto strong = [](int size) { return RunStyle{.bold = true, .color = Grey::heading, .size = size}; };
    // Keep rules, border, spacing, indents and outline level follow each other as the schema
    // wants.
    const Properties headingOne = [=](Xml::Writer &xml) {
        keepTogether(xml);
        border(Line{"w:bottom", Grey::ink, 12, 4})(xml);
        spacing(xml, 480, 80);
        // Outline levels count from 0, so heading 1 has level 0 and heading 4 level 3. Word builds
        // its navigation pane from them.
        outline(xml, 0);
    };
    const Properties headingTwo = [=](Xml::Writer &xml) {
        keepTogether(xml);
        spacing(xml, 280, 100);
        xml.empty("w:ind", {{"w:left", 120}, {"w:right", 120}});
        outline(xml, 1);
    };
    const Properties headingThree = [=](Xml::Writer &xml) {
        keepTogether(xml);
        spacing(xml, 220, 60);
        outline(xml, 2);
    };
    const Properties headingFour = [=](Xml::Writer &xml) {
        keepNext(xml);
        spacing(xml, 160, 40);
        outline(xml, 3);
    };
    const Properties label = [](Xml::Writer &xml) {
        keepNext(xml);
        spacing(xml, 160, 40);
    };
    // The bar stands 8 points left of the text, so the indent of 10 points keeps it close to the
    // margin.
    const Properties quotation = [=](Xml::Writer &xml) {
        border(Line{"w:left", Grey::bar, 18, 8})(xml);
        xml.empty("w:ind", {{"w:left", 200}});
    };
    // The indent equals the one in the list definitions, and changing one calls for changing the
    // other. Contextual spacing drops the gap between items of the same style, so the 40 only
    // shows after the last.
    const Properties listItem = [](Xml::Writer &xml) {
        xml.empty("w:spacing", {{"w:after", 40}});
        xml.empty("w:ind", {{"w:left", 357}});
        xml.empty("w:contextualSpacing");
    };
    // Single line spacing, because the default would set the lines of a 28 point title too far
    // apart.
    const Properties titleLines = [](Xml::Writer &xml) {
        xml.empty("w:spacing", {{"w:before", 0}, {"w:after", 80}, {"w:line", 240}, {"w:lineRule", "auto"}});
    };
    // Entries say only what differs from the normal style. The title alone names a next style, and
    // the list paragraph has no run style at all.
    return {
        {eyebrow, spaced(0, 40), capitals(20, 17)},
        {title, titleLines, strong(56), subtitle},
        {subtitle, spaced(0, 240), {.color = Grey::secondary, .size = 23}},
        {heading1, headingOne, strong(34)},
        {heading2, headingTwo, strong(25)},
        {heading3, headingThree, capitals(10, 18)},
        {heading4, headingFour, {.bold = true, .size = 22}},
        {fieldLabel, label, capitals(10, 16)},
        {meta, spaced(0, 160), {.color = Grey::muted, .size = 19}},
        {quote, quotation, {.italic = true, .color = Grey::secondary}},
        {listParagraph, listItem},
    };
}

void style(Xml::Writer &xml, const char *type, WordStyle style, const Content &content, bool isDefault = false)
{
    const auto body = [&] {
        // The name must be the first child of a style.
        valued(xml, "w:name", style.name);
        content();
    };
    // The attribute is written only for a default style, and each type should have just one.
    if (isDefault)
        xml.element("w:style", {{"w:type", type}, {"w:default", 1}, {"w:styleId", style.id}}, body);
    else
        xml.element("w:style", {{"w:type", type}, {"w:styleId", style.id}}, body);
}

/// The style that everything of its type has unless told otherwise.
void defaultStyle(Xml::Writer &xml, const char *type, WordStyle wordStyle, const Content &content)
{
    style(xml, type, wordStyle, content, true);
}

void otherStyles(Xml::Writer &xml)
{
    // These are the names of Word's built-in styles, so it recognises them and doesn't add its
    // own.
    constexpr WordStyle plainText{"DefaultParagraphFont", "Default Paragraph Font"};
    constexpr WordStyle plainTable{"TableNormal", "Normal Table"};
    const auto hidden = [&] { xml.empty("w:semiHidden"); };
    defaultStyle(xml, "character", plainText, [&] {
        valued(xml, "w:uiPriority", 1);
        hidden();
    });
    style(xml, "character", WordStyles::hyperlink, [&] {
        // Everything but colour and underline comes from the surrounding text.
        valued(xml, "w:basedOn", plainText.id);
        xml.element("w:rPr", [&] {
            valued(xml, "w:color", "2F6FD6");
            valued(xml, "w:u", "single");
        });
    });
    defaultStyle(xml, "table", plainTable, [&] {
        hidden();
        xml.element("w:tblPr", [&] {
            xml.empty("w:tblInd", {{"w:w", 0}, {"w:type", "dxa"}});
            // Applies to a table that sets no cell margins; those written by `table` always set
            // theirs.
            cellMargins(xml, 0, 108);
        });
    });
}

}

void ExportWord::styles(Xml::Writer &xml)
{
    const auto inGallery = [&] { xml.empty("w:qFormat"); };
    xml.element("w:styles", {{"xmlns:w", mainNamespace}}, [&] {
        defaults(xml);
        // Comes before the loop, whose styles are all based on it and take their font from it.
        defaultStyle(xml, "paragraph", WordStyles::normal, [&] {
            inGallery();
            xml.element("w:rPr", [&] { fonts(xml); });
        });
        for (const ParagraphStyle &entry : paragraphStyles()) {
            style(xml, "paragraph", entry.style, [&] {
                // Basis, next style, gallery mark, paragraph properties and run properties must
                // come in this order.
                valued(xml, "w:basedOn", WordStyles::normal.id);
                valued(xml, "w:next", entry.next.id);
                inGallery();
                xml.element("w:pPr", [&] { entry.properties(xml); });
                // Every paragraph style states its run properties, even when it has none.
                const qsizetype before = xml.size();
                // `write` leaves no trace when nothing is set, so an unchanged size means that the
                // empty element has to be added, as for the list paragraph.
                entry.text.write(xml);
                if (xml.size() == before)
                    xml.element("w:rPr", nothing);
            });
        }
        otherStyles(xml);
    });
}
