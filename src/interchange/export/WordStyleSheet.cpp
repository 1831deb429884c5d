#include "interchange/export/WordMarkup.h"

using namespace ExportWord;

namespace {

struct ParagraphStyle
{
    WordStyle style;
    QString properties;
    RunStyle text;
    WordStyle next = WordStyles::normal;
};

QString fonts()
{
    const QString font = "Arial";
    return Xml::empty("w:rFonts", {{"w:ascii", font}, {"w:hAnsi", font}, {"w:eastAsia", font}, {"w:cs", font}});
}

QString defaults()
{
    constexpr int size = 21;
    const QString text = fonts() + valued("w:color", Grey::ink) + valued("w:sz", size) + valued("w:szCs", size)
                         + Xml::empty("w:lang", {{"w:val", "fr-FR"}, {"w:eastAsia", "en-US"}, {"w:bidi", "ar-SA"}});
    const QString lines = Xml::empty("w:spacing", {{"w:after", 100}, {"w:line", 284}, {"w:lineRule", "auto"}});
    return Xml::element("w:docDefaults", Xml::element("w:rPrDefault", Xml::element("w:rPr", text))
                                             + Xml::element("w:pPrDefault", Xml::element("w:pPr", lines)));
}

QList<ParagraphStyle> paragraphStyles()
{
    using namespace WordStyles;
    const QString keepTogether = keepNext() + Xml::empty("w:keepLines");
    const auto outline = [](int level) { return valued("w:outlineLvl", level); };
    const auto capitals = [](int letterSpacing, int size) {
        return RunStyle{.bold = true, .caps = true, .color = Grey::muted, .letterSpacing = letterSpacing, .size = size};
    };
    const auto strong = [](int size) { return RunStyle{.bold = true, .color = Grey::heading, .size = size}; };
    return {
        {eyebrow, spacing(0, 40), capitals(20, 17)},
        {title, Xml::empty("w:spacing", {{"w:before", 0}, {"w:after", 80}, {"w:line", 240}, {"w:lineRule", "auto"}}),
         strong(56), subtitle},
        {subtitle, spacing(0, 240), {.color = Grey::secondary, .size = 23}},
        {heading1,
         keepTogether + Xml::element("w:pBdr", line("w:bottom", Grey::ink, 12, 4)) + spacing(480, 80) + outline(0),
         strong(34)},
        {heading2,
         keepTogether + spacing(280, 100) + Xml::empty("w:ind", {{"w:left", 120}, {"w:right", 120}}) + outline(1),
         strong(25)},
        {heading3, keepTogether + spacing(220, 60) + outline(2), capitals(10, 18)},
        {heading4, keepNext() + spacing(160, 40) + outline(3), {.bold = true, .size = 22}},
        {fieldLabel, keepNext() + spacing(160, 40), capitals(10, 16)},
        {meta, spacing(0, 160), {.color = Grey::muted, .size = 19}},
        {quote,
         Xml::element("w:pBdr", line("w:left", Grey::bar, 18, 8)) + Xml::empty("w:ind", {{"w:left", 200}}),
         {.italic = true, .color = Grey::secondary}},
        {listParagraph, Xml::empty("w:spacing", {{"w:after", 40}}) + Xml::empty("w:ind", {{"w:left", 357}})
                            + Xml::empty("w:contextualSpacing")},
    };
}

QString style(const char *type, WordStyle style, const QString &content)
{
    return Xml::element("w:style", {{"w:type", type}, {"w:styleId", style.id}}, valued("w:name", style.name) + content);
}

/// The style that everything of its type has unless told otherwise.
QString defaultStyle(const char *type, WordStyle style, const QString &content)
{
    return Xml::element("w:style", {{"w:type", type}, {"w:default", 1}, {"w:styleId", style.id}},
                        valued("w:name", style.name) + content);
}

QString otherStyles()
{
    constexpr WordStyle plainText{"DefaultParagraphFont", "Default Paragraph Font"};
    constexpr WordStyle plainTable{"TableNormal", "Normal Table"};
    const QString hidden = Xml::empty("w:semiHidden");
    const QString link = Xml::element("w:rPr", valued("w:color", "2F6FD6") + valued("w:u", "single"));
    const QString cells = Xml::empty("w:tblInd", {{"w:w", 0}, {"w:type", "dxa"}}) + cellMargins(0, 108);
    return defaultStyle("character", plainText, valued("w:uiPriority", 1) + hidden)
           + style("character", WordStyles::hyperlink, valued("w:basedOn", plainText.id) + link)
           + defaultStyle("table", plainTable, hidden + Xml::element("w:tblPr", cells));
}

}

QString ExportWord::styles()
{
    const QString inGallery = Xml::empty("w:qFormat");
    QString xml =
        defaults() + defaultStyle("paragraph", WordStyles::normal, inGallery + Xml::element("w:rPr", fonts()));
    for (const ParagraphStyle &entry : paragraphStyles()) {
        // Every paragraph style states its run properties, even when it has none.
        const QString text = entry.text.xml();
        xml += style("paragraph", entry.style,
                     valued("w:basedOn", WordStyles::normal.id) + valued("w:next", entry.next.id) + inGallery
                         + Xml::element("w:pPr", entry.properties)
                         + (text.isEmpty() ? Xml::element("w:rPr", QString()) : text));
    }
    return Xml::element("w:styles", {{"xmlns:w", mainNamespace}}, xml + otherStyles());
}
