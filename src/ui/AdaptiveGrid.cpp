/*
 * Works out a grid whose number of columns follows the width, and returns its size and places as
 * an `Arrangement`.
 */
#include "ui/AdaptiveGrid.h"

AdaptiveGrid::AdaptiveGrid(int minimumColumnWidth, int spacing, QWidget *parent)
    : FlowLayout(spacing, parent)
    , m_minimumColumnWidth(minimumColumnWidth)
{
}

QSize AdaptiveGrid::sizeHint() const
{
    return arrangement(count() * (m_minimumColumnWidth + spacing())).size;
}

FlowLayout::Arrangement AdaptiveGrid::arrangement(int width) const
{
    const QMargins margins = contentsMargins();
    const int available = std::max(width - margins.left() - margins.right(), 0);
    // One spacing is added because n columns have only n - 1 gaps: with a minimum of 200 and a
    // spacing of 10, a width of 620 gives 630 / 210 = 3. At least one column remains, so `leftOf`
    // never divides by zero.
    const int columns = std::max((available + spacing()) / (m_minimumColumnWidth + spacing()), 1);
    // Multiplying before dividing spreads the rounding over the columns, and the last one ends
    // exactly at `available`.
    const auto leftOf = [&](int column) { return column * (available + spacing()) / columns; };

    Arrangement result{QSize(available, 0), {}};
    for (int first = 0; first < count(); first += columns) {
        const int top = first == 0 ? 0 : result.size.height() + spacing();
        QList<QRect> row;
        int rowHeight = 0;
        for (int column = 0; column < std::min(columns, count() - first); ++column) {
            const QLayoutItem *item = itemAt(first + column);
            const int itemWidth = leftOf(column + 1) - spacing() - leftOf(column);
            rowHeight = std::max(rowHeight, item->hasHeightForWidth() ? item->heightForWidth(itemWidth)
                                                                      : item->sizeHint().height());
            row.append(QRect(leftOf(column), top, itemWidth, 0));
        }
        // Places get their height only now, when the row's tallest item is known.
        for (const QRect &place : row)
            result.places.append(place.adjusted(0, 0, 0, rowHeight));
        result.size.setHeight(top + rowHeight);
    }
    result.size = result.size.grownBy(margins);
    return result;
}
