/*
 * Lays out parsed Markdown blocks as rows of text and paints them with Qt's own text layout;
 * formulas appear as their source. The constructor turns each block into one row, or a list into
 * one row per item, with fonts, formats and markers but no line breaks yet. Those wait for a
 * width: layOut() keeps the lines of one width at a time, and painting and finding links both work
 * on them. Text beyond tallestPreview is left out and an ellipsis is shown below the rest.
 */
#include "ui/markdown/NativeMarkdown.h"

#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/markdown/TypesettingJob.h"

#include <QPainter>
#include <QtMath>

using namespace RichText;

namespace {

// In multiples of the font size.
constexpr double blockSpacing = 0.7;
constexpr double lineSpacing = 0.3;
constexpr double headingPadding = 0.3;
constexpr double itemSpacing = 0.25;
constexpr double minimumMarkerWidth = 0.9;

// These distances are not multiplied by the font size and stay the same for any text.
constexpr double markerGap = 6;
constexpr double quoteIndent = 11;
constexpr double quoteBarWidth = 3;
constexpr double quoteBarOpacity = 0.16;
constexpr int rememberedWidths = 8;

double headingScale(int level)
{
    return level == 2 ? 1.35 : level == 3 ? 1.15 : 1;
}

}

NativeMarkdown::NativeMarkdown(const QList<Block> &blocks, double fontSize, const QPalette &palette, Ending ending)
    : m_fontSize(fontSize)
    , m_font(StudioStyle::font(fontSize))
    , m_palette(palette)
    , m_ending(ending)
{
    // The overload of add() is picked by the type of the block, so a new kind of block needs its
    // own.
    for (const Block &block : blocks)
        std::visit([this](const auto &kind) { add(kind); }, block);
    m_ellipsis.text.setText(QStringLiteral("…"));
    m_ellipsis.text.setFont(m_font);
}

void NativeMarkdown::add(const Paragraph &paragraph)
{
    QList<Span> spans;
    for (const QString &line : paragraph.lines) {
        // No break goes in until there is some text, so leading lines without spans leave no empty
        // line.
        if (!spans.isEmpty())
            spans.append({.text = "\n"});
        spans.append(attributed(line));
    }
    addRow(spans, m_font);
}

void NativeMarkdown::add(const Heading &heading)
{
    const QFont font = StudioStyle::font(m_fontSize * headingScale(heading.level), QFont::DemiBold);
    // Comes on top of the usual spacing: at font size 10, a heading has 7 + 3 = 10 above it, or 3
    // when it is the first row.
    addRow(attributed(heading.text), font).spaceAbove += headingPadding * m_fontSize;
}

void NativeMarkdown::add(const List &list)
{
    const QFontMetricsF metrics(m_font);
    for (qsizetype index = 0; index < list.items.size(); ++index) {
        Row &row = addRow(attributed(list.items[index]), m_font);
        row.marker = list.ordered ? QString::number(index + 1) + '.' : QStringLiteral("•");
        // Measured on zeros, so that numbers of as many digits line up.
        const double markerWidth =
            list.ordered ? metrics.horizontalAdvance(QString(row.marker.size() - 1, '0') + '.') : 0;
        // At font size 10 a bullet gets the minimum of 9, and its text starts at 9 + 6 = 15. Item
        // 12 is measured as "00." and takes that width if it is larger.
        row.indent = std::max(markerWidth, minimumMarkerWidth * m_fontSize) + markerGap;
        if (index > 0)
            row.spaceAbove = itemSpacing * m_fontSize;
    }
}

void NativeMarkdown::add(const Quote &quote)
{
    Row &row = addRow(attributed(quote.text), m_font);
    row.indent = quoteIndent;
    row.quoted = true;
}

void NativeMarkdown::add(const Math &math)
{
    addRow({{.text = "$$\n" + math.formula + "\n$$", .code = true}}, m_font);
}

// Joins the spans into one text and records the format of each styled span by its place in it: a
// bold "cd" after a plain "ab" gets start 2, length 2. The row comes back by reference, for the
// caller to set indent, marker or spacing.
NativeMarkdown::Row &NativeMarkdown::addRow(const QList<Span> &spans, const QFont &font)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const Span &span : spans) {
        if (span.bold || span.italic || span.code || span.link)
            formats.append({int(text.size()), int(span.text.size()), format(span)});
        text += span.text;
    }
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    Row &row = m_rows.emplace_back();
    row.spaceAbove = m_rows.size() > 1 ? blockSpacing * m_fontSize : 0;
    // QTextLayout breaks lines at this separator, not at '\n'. It replaces one character by one,
    // so the format ranges stay right.
    row.text.setText(text.replace('\n', QChar::LineSeparator));
    row.text.setFont(font);
    row.text.setFormats(formats);
    row.text.setTextOption(wrapping);
    row.text.setCacheEnabled(true);
    return row;
}

QTextCharFormat NativeMarkdown::format(const Span &span) const
{
    QTextCharFormat format;
    if (span.bold)
        format.setFontWeight(QFont::Bold);
    if (span.italic)
        format.setFontItalic(true);
    // Sets the families alone, so code in a heading keeps the size of the heading.
    if (span.code)
        format.setFontFamilies(StudioStyle::monospacedFont(m_fontSize).families());
    if (span.link) {
        format.setAnchorHref(*span.link);
        format.setForeground(StudioStyle::ink(m_palette, Ink::Accent));
    }
    return format;
}

// A remembered height is returned without a new layout, so the lines at hand may still be those of
// another width. That is why paint() and linkAt() call layOut() themselves.
int NativeMarkdown::height(int width)
{
    if (!m_heights.contains(width))
        layOut(width);
    return m_heights.value(width);
}

// Stacks the rows from the top, with tops rounded to whole units. The limit is checked where a
// line starts, so the last line and the ellipsis may reach past it.
void NativeMarkdown::layOut(int width)
{
    if (std::exchange(m_width, width) == width)
        return;
    double bottom = 0;
    bool full = false;
    m_laidOutRows = 0;
    for (Row &row : m_rows) {
        const double top = qRound(bottom + row.spaceAbove);
        if (top >= tallestPreview) {
            full = true;
            break;
        }
        double lineTop = top;
        row.text.beginLayout();
        for (QTextLine line = row.text.createLine(); line.isValid(); line = row.text.createLine()) {
            // Never narrower than one font size, even when the indent takes up the whole width.
            line.setLineWidth(std::max(width - row.indent, m_fontSize));
            line.setPosition({row.indent, lineTop});
            bottom = lineTop + line.height();
            lineTop = qRound(bottom + lineSpacing * m_fontSize);
            // The rest of a long text is neither shaped nor kept.
            if (lineTop >= tallestPreview) {
                // Only a row with text left after this line counts as cut; one that ends exactly
                // here does not.
                full = row.text.text().size() > line.textStart() + line.textLength();
                break;
            }
        }
        row.text.endLayout();
        row.area = QRectF(0, top, width, bottom - top);
        ++m_laidOutRows;
        if (full)
            break;
    }
    // Rows that were never reached also count as cut. Ending::Cut asks for the ellipsis even when
    // everything fits.
    full = full || m_laidOutRows < qsizetype(m_rows.size());
    m_ellipsisShown = full || m_ending == Ending::Cut;
    if (m_ellipsisShown) {
        const double top = qRound(bottom + lineSpacing * m_fontSize);
        m_ellipsis.text.beginLayout();
        QTextLine line = m_ellipsis.text.createLine();
        line.setLineWidth(std::max(double(width), m_fontSize));
        line.setPosition({0, top});
        m_ellipsis.text.endLayout();
        bottom = top + line.height();
        m_ellipsis.area = QRectF(0, top, width, bottom - top);
    }
    // All the heights go at once: the ninth width clears the eight before it and is then
    // remembered alone.
    if (m_heights.size() >= rememberedWidths)
        m_heights.clear();
    m_heights.insert(width, qCeil(bottom));
}

void NativeMarkdown::paint(QPainter &painter, int width, const QRect &exposed)
{
    layOut(width);
    for (const Row &row : laidOutRows()) {
        if (row.area.intersects(exposed))
            paintRow(painter, row);
    }
    if (m_ellipsisShown && m_ellipsis.area.intersects(exposed))
        paintRow(painter, m_ellipsis);
}

void NativeMarkdown::paintRow(QPainter &painter, const Row &row) const
{
    if (row.quoted) {
        Surfaces::fill(painter, QRectF(0, row.area.top(), quoteBarWidth, row.area.height()), Surfaces::capsule,
                       StudioStyle::primary(m_palette, quoteBarOpacity));
    }
    if (!row.marker.isEmpty()) {
        // Aligns the marker to the right, so that it ends markerGap before the text, on the
        // baseline of the first line.
        const double left = row.indent - markerGap - QFontMetricsF(m_font).horizontalAdvance(row.marker);
        painter.setFont(m_font);
        painter.setPen(StudioStyle::ink(m_palette, Ink::Secondary));
        painter.drawText(QPointF(left, row.area.top() + row.text.lineAt(0).ascent()), row.marker);
    }
    // This pen colours text without a colour of its own; links keep the accent of their format.
    painter.setPen(StudioStyle::ink(m_palette, row.quoted ? Ink::Secondary : Ink::Primary));
    row.text.draw(&painter, {});
}

// Takes a point in the coordinates that paint() draws in, and gives an empty string where there is
// no link.
QString NativeMarkdown::linkAt(QPoint point, int width)
{
    layOut(width);
    for (const Row &row : laidOutRows()) {
        for (int index = 0; index < row.text.lineCount(); ++index) {
            const QTextLine line = row.text.lineAt(index);
            // The natural rectangle covers the text alone, so the space after a short line does
            // not hit its last link.
            if (!line.naturalTextRect().contains(point))
                continue;
            // Asks for the character under the point, not the nearest gap: on the right half of a
            // link's last letter, the gap would already lie outside the range.
            const int position = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
            for (const QTextLayout::FormatRange &range : row.text.formats()) {
                if (position >= range.start && position < range.start + range.length)
                    return range.format.anchorHref();
            }
        }
    }
    return {};
}
