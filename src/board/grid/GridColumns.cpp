/*
 * Shares out a table width among the columns, giving the two text columns what the fixed ones
 * leave.
 */
#include "board/grid/GridColumns.h"

#include <QtGlobal>

#include <numeric>

namespace {

constexpr std::array<int, GridColumns::Count> minimumWidths{32, 156, 70, 104, 108, 92, 128, 108, 150, 180, 200, 100};
constexpr double descriptionShare = 0.47;

// Keeps the published minimum in step with the list above: a change to one width fails to compile
// until both agree.
static_assert(std::accumulate(minimumWidths.begin(), minimumWidths.end(), 0) == GridColumns::minimumTableWidth);

}

GridColumns::GridColumns(int tableWidth)
    : widths(minimumWidths)
{
    // A table of 1628 leaves 200 + 180 + 200 = 580, split into 273 and 307. Below the minimum
    // table width both texts keep their minimums, and the columns are wider than the table.
    const int forTexts = tableWidth - minimumTableWidth + widths[Description] + widths[Instructions];
    widths[Description] = std::max(qRound(descriptionShare * forTexts), widths[Description]);
    widths[Instructions] = std::max(forTexts - widths[Description], widths[Instructions]);
}

int GridColumns::left(Column column) const
{
    return std::accumulate(widths.begin(), widths.begin() + column, 0);
}
