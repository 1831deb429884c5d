#include "ui/ClampedText.h"

#include <QPainter>
#include <QTextLayout>

namespace {

/// No glyph is narrower than half a pixel, so a line never holds more characters than this.
qsizetype longestLine(int width)
{
    return 2 * qsizetype(std::max(width, 1)) + 1;
}

}

ClampedText::ClampedText(const QString &wholeText, const QFont &font, int width, int maximumLines)
    : m_font(font)
{
    if (wholeText.isEmpty())
        return;
    // Of a very long text, only what its lines can hold is laid out, and a little more to tell that it goes on.
    const qsizetype room = maximumLines == std::numeric_limits<int>::max()
                               ? wholeText.size()
                               : (qsizetype(maximumLines) + 1) * longestLine(width);
    const QString text = wholeText.left(room);
    QTextLayout layout(QString(text).replace('\n', QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (m_lines.size() + 1 == maximumLines) {
            const QString rest = text.mid(line.textStart(), 2 * longestLine(width)).replace('\n', ' ');
            m_lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        m_lines.append(text.mid(line.textStart(), line.textLength()).remove('\n'));
    }
    layout.endLayout();
}

int ClampedText::height() const
{
    return int(m_lines.size()) * QFontMetrics(m_font).height();
}

void ClampedText::paint(QPainter &painter, QPoint topLeft, const QColor &color) const
{
    const QFontMetrics metrics(m_font);
    QPoint baseline = topLeft + QPoint(0, metrics.ascent());
    painter.setFont(m_font);
    painter.setPen(color);
    for (const QString &line : m_lines) {
        painter.drawText(baseline, line);
        baseline.ry() += metrics.height();
    }
}
