#pragma once

#include "richtext/RichText.h"

#include <QFont>
#include <QHash>
#include <QPalette>
#include <QTextLayout>

#include <deque>
#include <ranges>

/// Lays out and paints Markdown blocks without a web view. Formulas stay as they were typed.
///
/// It lays out no more lines than a preview may be tall, and then ends with "…", as it does when the blocks are
/// only the beginning of a text.
class NativeMarkdown
{
public:
    enum class Ending { Whole, Cut };

    NativeMarkdown(const QList<RichText::Block> &blocks, double fontSize, const QPalette &palette,
                   Ending ending = Ending::Whole);

    /// Remembered, as layouts ask for the same few widths again and again.
    [[nodiscard]] int height(int width);
    void paint(QPainter &painter, int width, const QRect &exposed);
    /// The address of the link under the point; empty when there is none.
    [[nodiscard]] QString linkAt(QPoint point, int width);

private:
    /// A run of wrapped lines: a paragraph, a heading, a list item or a quoted line.
    struct Row
    {
        QTextLayout text;
        double spaceAbove = 0;
        double indent = 0;
        QString marker;
        bool quoted = false;
        QRectF area;
    };

    void add(const RichText::Paragraph &paragraph);
    void add(const RichText::Heading &heading);
    void add(const RichText::List &list);
    void add(const RichText::Quote &quote);
    void add(const RichText::Math &math);
    Row &addRow(const QList<RichText::Span> &spans, const QFont &font);
    [[nodiscard]] QTextCharFormat format(const RichText::Span &span) const;
    void layOut(int width);
    [[nodiscard]] auto laidOutRows() const
    {
        return std::ranges::subrange(m_rows.begin(), m_rows.begin() + m_laidOutRows);
    }
    void paintRow(QPainter &painter, const Row &row) const;

    double m_fontSize;
    QFont m_font;
    QPalette m_palette;
    std::deque<Row> m_rows;
    qsizetype m_laidOutRows = 0; ///< Those above the tallest height.
    Ending m_ending;
    Row m_ellipsis;
    bool m_ellipsisShown = false;
    std::optional<int> m_width;
    QHash<int, int> m_heights;
};
