/*
 * Turns runs, paragraphs and tables into WordprocessingML, streamed straight into the writer. A
 * container writes its own properties first and then calls the content it was given, so nested
 * calls produce nested elements. Nothing is buffered or reordered here: the order of the calls is
 * the order in the document, and the schema fixes that order inside each properties element.
 * Optional properties are left out when unset, which lets the style decide.
 */
#include "interchange/export/WordMarkup.h"

#include <numeric>

using namespace ExportWord;

namespace {

constexpr int twipsPerPoint = 20;

void length(Xml::Writer &xml, const char *name, int twips)
{
    // The unit "dxa" stands for twentieths of a point.
    xml.empty(name, {{"w:w", twips}, {"w:type", "dxa"}});
}

void borders(Xml::Writer &xml, const std::optional<Line> &border)
{
    // With a border, only its own side is written and the others stay unset. Without one, all six
    // are switched off explicitly.
    if (border) {
        border->write(xml);
        return;
    }
    for (const char *side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
        valued(xml, side, "nil");
}

void tableProperties(Xml::Writer &xml, const TableLayout &layout)
{
    xml.element("w:tblPr", [&] {
        // The table's width is derived from its columns, so the two can't disagree.
        length(xml, "w:tblW", std::accumulate(layout.columns.begin(), layout.columns.end(), 0));
        xml.element("w:tblBorders", [&] { borders(xml, layout.border); });
        // With a fixed layout Word keeps the given widths and does not fit them to the content.
        xml.empty("w:tblLayout", {{"w:type", "fixed"}});
        cellMargins(xml, layout.verticalMargin, layout.horizontalMargin);
        // Turns off the special formatting of first and last rows, columns and bands.
        valued(xml, "w:tblLook", "0000");
    });
}

void rowProperties(Xml::Writer &xml, const TableLayout &layout)
{
    xml.element("w:trPr", [&] {
        if (layout.cantSplit)
            xml.empty("w:cantSplit");
        // "exact" cuts off content that is too tall, where a least height would let the row grow.
        if (layout.height > 0)
            xml.empty("w:trHeight", {{"w:val", layout.height}, {"w:hRule", "exact"}});
    });
}

}

void RunStyle::write(Xml::Writer &xml) const
{
    xml.elementUnlessEmpty("w:rPr", [&] {
        // The order of these blocks follows the schema: style, fonts, bold, italic, capitals,
        // colour, spacing, sizes. A new property has to go in its place, not at the end.
        if (!style.isEmpty())
            valued(xml, "w:rStyle", style);
        if (!font.isEmpty())
            xml.empty("w:rFonts", {{"w:ascii", font}, {"w:hAnsi", font}, {"w:cs", font}});
        for (const auto &[isSet, name] : {std::pair{bold, "w:b"}, {italic, "w:i"}, {caps, "w:caps"}}) {
            if (isSet)
                xml.empty(name);
        }
        if (!color.isEmpty())
            valued(xml, "w:color", color);
        if (letterSpacing > 0)
            valued(xml, "w:spacing", letterSpacing);
        if (size > 0) {
            // Word keeps a second size for complex scripts such as Arabic, so both are set alike.
            valued(xml, "w:sz", size);
            valued(xml, "w:szCs", size);
        }
    });
}

void Line::write(Xml::Writer &xml) const
{
    xml.empty(side, {{"w:val", "single"}, {"w:sz", size}, {"w:space", distance}, {"w:color", color}});
}

void ExportWord::run(Xml::Writer &xml, const QString &text, const RunStyle &style)
{
    xml.element("w:r", [&] {
        style.write(xml);
        // Without this attribute Word drops spaces at the ends of a text, such as the one after
        // "1." in a numbered title.
        xml.element("w:t", {{"xml:space", "preserve"}}, [&] { xml.text(text); });
    });
}

void ExportWord::paragraph(Xml::Writer &xml, const Content &properties, const Content &content)
{
    xml.element("w:p", [&] {
        // The properties must be the first child of the paragraph.
        xml.elementUnlessEmpty("w:pPr", properties);
        content();
    });
}

void ExportWord::paragraph(Xml::Writer &xml, WordStyle style, const Content &properties, const Content &content)
{
    paragraph(
        xml,
        [&] {
            // The style has to lead the properties, so the caller's come after it.
            valued(xml, "w:pStyle", style.id);
            properties();
        },
        content);
}

void ExportWord::keepNext(Xml::Writer &xml)
{
    xml.empty("w:keepNext");
}

void ExportWord::spacing(Xml::Writer &xml, int before, int after)
{
    xml.empty("w:spacing", {{"w:before", before}, {"w:after", after}});
}

void ExportWord::shading(Xml::Writer &xml, const QString &fill)
{
    xml.empty("w:shd", {{"w:val", "clear"}, {"w:color", "auto"}, {"w:fill", fill}});
}

void ExportWord::spacer(Xml::Writer &xml, int points, const Content &properties)
{
    paragraph(
        xml,
        [&] {
            // These are written before the spacing, which suits `keepNext` but not an alignment.
            properties();
            // The exact line height makes the gap independent of the font: 6 points give a line of
            // 120.
            xml.empty("w:spacing",
                      {{"w:before", 0}, {"w:after", 0}, {"w:line", points * twipsPerPoint}, {"w:lineRule", "exact"}});
        },
        nothing);
}

void ExportWord::cellMargins(Xml::Writer &xml, int vertical, int horizontal)
{
    xml.element("w:tblCellMar", [&] {
        length(xml, "w:top", vertical);
        length(xml, "w:left", horizontal);
        length(xml, "w:bottom", vertical);
        length(xml, "w:right", horizontal);
    });
}

void ExportWord::table(Xml::Writer &xml, const TableLayout &layout, const Content &rows)
{
    xml.element("w:tbl", [&] {
        tableProperties(xml, layout);
        // The grid is required, and a cell's span counts its columns.
        xml.element("w:tblGrid", [&] {
            for (const int width : layout.columns)
                xml.empty("w:gridCol", {{"w:w", width}});
        });
        rows();
    });
}

void ExportWord::row(Xml::Writer &xml, const TableLayout &layout, const Content &cells)
{
    xml.element("w:tr", [&] {
        rowProperties(xml, layout);
        cells();
    });
}

void ExportWord::cell(Xml::Writer &xml, const Cell &cell, const Content &content)
{
    xml.element("w:tc", [&] {
        // The order is again the schema's: width, span, borders, shading, alignment. A span of 1
        // is the default and is left out.
        xml.element("w:tcPr", [&] {
            length(xml, "w:tcW", cell.width);
            if (cell.span > 1)
                valued(xml, "w:gridSpan", cell.span);
            if (cell.border)
                xml.element("w:tcBorders", [&] { cell.border->write(xml); });
            if (!cell.fill.isEmpty())
                shading(xml, cell.fill);
            valued(xml, "w:vAlign", "top");
        });
        content();
    });
}
