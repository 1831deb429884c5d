#include "ui/ClampedText.h"

#include <QPainter>
#include <QTextLayout>

ClampedText::ClampedText(const QString &text, const QFont &font, int width, int maximumLines)
    : m_font(font)
{
    if (text.isEmpty())
        return;
    QTextLayout layout(QString(text).replace('\n', QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (m_lines.size() + 1 == maximumLines) {
            const QString rest = text.mid(line.textStart()).replace('\n', ' ');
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
