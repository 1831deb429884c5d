#pragma once

#include <array>

/// The widths of the grid's columns, which its header and its rows share.
struct GridColumns
{
    enum Column {
        Number,
        Type,
        Duration,
        Place,
        Group,
        Rhythm,
        Teaching,
        Evaluation,
        Aias,
        Description,
        Instructions,
        Actions,
        Count
    };

    static constexpr int minimumTableWidth = 1428;

    /// The two text columns share what the fixed ones leave of this width.
    explicit GridColumns(int tableWidth);

    [[nodiscard]] int left(Column column) const;

    std::array<int, Count> widths;
};
