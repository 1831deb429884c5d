#pragma once

#include "interchange/layout/WordStyle.h"
#include "interchange/package/Xml.h"

#include <optional>

/// The building blocks of a Word document, each written in place. Lengths are in twentieths of a point, font sizes in
/// half points, the thickness of lines in eighths of a point, and colours are "RRGGBB".
namespace ExportWord {

using Xml::Content;
using Xml::nothing;

inline constexpr auto mainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

/// An A4 page.
constexpr int pageWidth = 11906;
constexpr int pageHeight = 16838;
constexpr int pageMargin = 1134;
constexpr int textWidth = pageWidth - 2 * pageMargin;

/// From the darkest to white.
namespace Grey {
inline constexpr auto heading = "101828";
inline constexpr auto ink = "1F2933";
inline constexpr auto secondary = "475467";
inline constexpr auto muted = "667085";
inline constexpr auto faint = "98A2B3";
inline constexpr auto bar = "D0D5DD";
inline constexpr auto rule = "E4E7EC";
inline constexpr auto soft = "F5F6F8";
inline constexpr auto paper = "FFFFFF";
}

/// What is empty or zero is left to the paragraph's style.
struct RunStyle
{
    bool bold = false;
    bool italic = false;
    bool caps = false;
    QString color;
    int letterSpacing = 0;
    int size = 0;
    QString font;
    QString style;

    /// The run properties, nothing when there are none.
    void write(Xml::Writer &xml) const;
};

/// One border, such as "w:left", `distance` points away from the text.
struct Line
{
    const char *side;
    QString color;
    int size;
    int distance = 0;

    void write(Xml::Writer &xml) const;
};

struct Cell
{
    int width = 0;
    QString fill;
    int span = 1;
    std::optional<Line> border;
};

struct TableLayout
{
    QList<int> columns;
    std::optional<Line> border; ///< Without one, the table has none.
    int verticalMargin = 0;
    int horizontalMargin = 0;
    bool cantSplit = true; ///< Whether each row stays on one page.
    int height = 0;        ///< Of each row; zero to fit its content.
};

/// An element whose only attribute is its value.
inline void valued(Xml::Writer &xml, const char *name, const auto &value)
{
    xml.empty(name, {{"w:val", value}});
}

void run(Xml::Writer &xml, const QString &text, const RunStyle &style = {});

/// The properties come in the order of the schema: style, keepNext, numbering, borders, shading, tabs, spacing, jc.
void paragraph(Xml::Writer &xml, const Content &properties, const Content &content);
void paragraph(Xml::Writer &xml, WordStyle style, const Content &properties, const Content &content);

void keepNext(Xml::Writer &xml);
void spacing(Xml::Writer &xml, int before, int after);
void shading(Xml::Writer &xml, const QString &fill);

/// An empty paragraph of that height.
void spacer(Xml::Writer &xml, int points, const Content &properties = nothing);

void cellMargins(Xml::Writer &xml, int vertical, int horizontal);

/// The rows are written by `row`, and their cells by `cell`; each cell's content ends with a paragraph.
void table(Xml::Writer &xml, const TableLayout &layout, const Content &rows);
void row(Xml::Writer &xml, const TableLayout &layout, const Content &cells);
void cell(Xml::Writer &xml, const Cell &cell, const Content &content);

/// The root element of the style sheet.
void styles(Xml::Writer &xml);

}
