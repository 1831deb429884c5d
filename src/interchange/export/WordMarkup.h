#pragma once

#include "interchange/layout/WordStyle.h"
#include "interchange/package/Xml.h"

/// The building blocks of a Word document, as XML text. Lengths are in twentieths of a point, font sizes in half
/// points, the thickness of lines in eighths of a point, and colours are "RRGGBB".
namespace ExportWord {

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

    [[nodiscard]] QString xml() const;
};

struct Cell
{
    QString xml; ///< Ends with a paragraph.
    int width = 0;
    QString fill;
    int span = 1;
    QString borders;
};

/// The six borders of a table, all absent.
[[nodiscard]] const QString &none();

struct TableLayout
{
    QList<int> columns;
    QString borders = none();
    int verticalMargin = 0;
    int horizontalMargin = 0;
    bool cantSplit = true; ///< Whether each row stays on one page.
    int height = 0;        ///< Of each row; zero to fit its content.
};

/// An element whose only attribute is its value.
[[nodiscard]] QString valued(const char *name, const auto &value)
{
    return Xml::empty(name, {{"w:val", value}});
}

[[nodiscard]] QString run(const QString &text, const RunStyle &style = {});

/// The properties come in the order of the schema: style, keepNext, numbering, borders, shading, tabs, spacing, jc.
[[nodiscard]] QString paragraph(const QString &content, const QString &properties = {});
[[nodiscard]] QString paragraph(const QString &content, WordStyle style, const QString &properties = {});

[[nodiscard]] QString keepNext();
[[nodiscard]] QString spacing(int before, int after);
[[nodiscard]] QString shading(const QString &fill);

/// One border, such as "w:left", `distance` points away from the text.
[[nodiscard]] QString line(const char *side, const QString &color, int size, int distance = 0);

/// An empty paragraph of that height.
[[nodiscard]] QString spacer(int points, const QString &properties = {});

[[nodiscard]] QString cellMargins(int vertical, int horizontal);
[[nodiscard]] QString table(const QList<QList<Cell>> &rows, const TableLayout &layout);

/// The root element of the style sheet.
[[nodiscard]] QString styles();

}
