#pragma once

#include <QRect>

/// The measures that the sidebar's rows share, so that panes and moments line up.
namespace SidebarRow {

constexpr int height = 32;
constexpr int radius = 8;
constexpr int padding = 8;
constexpr int symbolSide = 22;
constexpr int gap = 9;

[[nodiscard]] constexpr QRect symbolRect(const QRect &row)
{
    return {row.left() + padding, row.top() + (row.height() - symbolSide) / 2, symbolSide, symbolSide};
}

[[nodiscard]] constexpr QRect textRect(const QRect &row)
{
    return row.adjusted(padding + symbolSide + gap, 0, -padding, 0);
}

}
