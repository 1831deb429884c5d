#include "interchange/export/WordMarkup.h"

#include <numeric>

using namespace ExportWord;

namespace {

constexpr int twipsPerPoint = 20;

QString length(const char *name, int twips)
{
    return Xml::empty(name, {{"w:w", twips}, {"w:type", "dxa"}});
}

/// Nothing around no content.
QString wrapped(const char *name, const QString &content)
{
    return content.isEmpty() ? QString() : Xml::element(name, content);
}

QString cellXml(const Cell &cell)
{
    QString properties = length("w:tcW", cell.width);
    if (cell.span > 1)
        properties += valued("w:gridSpan", cell.span);
    properties += wrapped("w:tcBorders", cell.borders);
    if (!cell.fill.isEmpty())
        properties += shading(cell.fill);
    return Xml::element("w:tc", Xml::element("w:tcPr", properties + valued("w:vAlign", "top")) + cell.xml);
}

QString tableProperties(const TableLayout &layout)
{
    return Xml::element(
        "w:tblPr", length("w:tblW", std::accumulate(layout.columns.begin(), layout.columns.end(), 0))
                       + Xml::element("w:tblBorders", layout.borders) + Xml::empty("w:tblLayout", {{"w:type", "fixed"}})
                       + cellMargins(layout.verticalMargin, layout.horizontalMargin) + valued("w:tblLook", "0000"));
}

QString rowProperties(const TableLayout &layout)
{
    QString properties = layout.cantSplit ? Xml::empty("w:cantSplit") : QString();
    if (layout.height > 0)
        properties += Xml::empty("w:trHeight", {{"w:val", layout.height}, {"w:hRule", "exact"}});
    return Xml::element("w:trPr", properties);
}

}

QString RunStyle::xml() const
{
    QString properties;
    if (!style.isEmpty())
        properties += valued("w:rStyle", style);
    if (!font.isEmpty())
        properties += Xml::empty("w:rFonts", {{"w:ascii", font}, {"w:hAnsi", font}, {"w:cs", font}});
    for (const auto &[isSet, name] : {std::pair{bold, "w:b"}, {italic, "w:i"}, {caps, "w:caps"}}) {
        if (isSet)
            properties += Xml::empty(name);
    }
    if (!color.isEmpty())
        properties += valued("w:color", color);
    if (letterSpacing > 0)
        properties += valued("w:spacing", letterSpacing);
    if (size > 0)
        properties += valued("w:sz", size) + valued("w:szCs", size);
    return wrapped("w:rPr", properties);
}

const QString &ExportWord::none()
{
    static const QString borders = [] {
        QString xml;
        for (const char *side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
            xml += valued(side, "nil");
        return xml;
    }();
    return borders;
}

QString ExportWord::run(const QString &text, const RunStyle &style)
{
    return Xml::element("w:r", style.xml() + Xml::element("w:t", {{"xml:space", "preserve"}}, Xml::escaped(text)));
}

QString ExportWord::paragraph(const QString &content, const QString &properties)
{
    return Xml::element("w:p", wrapped("w:pPr", properties) + content);
}

QString ExportWord::paragraph(const QString &content, WordStyle style, const QString &properties)
{
    return paragraph(content, valued("w:pStyle", style.id) + properties);
}

QString ExportWord::keepNext()
{
    return Xml::empty("w:keepNext");
}

QString ExportWord::spacing(int before, int after)
{
    return Xml::empty("w:spacing", {{"w:before", before}, {"w:after", after}});
}

QString ExportWord::shading(const QString &fill)
{
    return Xml::empty("w:shd", {{"w:val", "clear"}, {"w:color", "auto"}, {"w:fill", fill}});
}

QString ExportWord::line(const char *side, const QString &color, int size, int distance)
{
    return Xml::empty(side, {{"w:val", "single"}, {"w:sz", size}, {"w:space", distance}, {"w:color", color}});
}

QString ExportWord::spacer(int points, const QString &properties)
{
    const Xml::Attributes exact{
        {"w:before", 0}, {"w:after", 0}, {"w:line", points * twipsPerPoint}, {"w:lineRule", "exact"}};
    return paragraph({}, properties + Xml::empty("w:spacing", exact));
}

QString ExportWord::cellMargins(int vertical, int horizontal)
{
    return Xml::element("w:tblCellMar", length("w:top", vertical) + length("w:left", horizontal)
                                            + length("w:bottom", vertical) + length("w:right", horizontal));
}

QString ExportWord::table(const QList<QList<Cell>> &rows, const TableLayout &layout)
{
    QString grid;
    for (const int width : layout.columns)
        grid += Xml::empty("w:gridCol", {{"w:w", width}});
    QString xml = tableProperties(layout) + Xml::element("w:tblGrid", grid);
    for (const QList<Cell> &cells : rows) {
        QString row = rowProperties(layout);
        for (const Cell &cell : cells)
            row += cellXml(cell);
        xml += Xml::element("w:tr", row);
    }
    return Xml::element("w:tbl", xml);
}
