#pragma once

#include <QFont>
#include <QStringList>

#include <limits>

class QPainter;

/// A plain text wrapped to a width, for widgets that paint their own. It ends in "…" when it needs more lines
/// than it may take.
class ClampedText
{
public:
    ClampedText(const QString &text, const QFont &font, int width, int maximumLines = std::numeric_limits<int>::max());

    /// 0 for an empty text.
    [[nodiscard]] int height() const;

    void paint(QPainter &painter, QPoint topLeft, const QColor &color) const;

private:
    QFont m_font;
    QStringList m_lines;
};
