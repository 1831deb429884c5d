#pragma once

#include "board/drag/BoardMotion.h"

enum class BoardMode { List, Columns, Grid };

/// Where everything on the board goes, worked out from heights alone, so that what is not built yet has a
/// place too. A moment is a block: a head, its activities, a foot.
class BoardLayout
{
public:
    struct Row
    {
        QString id;
        int height = 0;
        bool measured = false; ///< Until then, the height is a guess.
        QRect frame;
    };

    struct Block
    {
        QString id;
        int headHeight = 0;
        QList<Row> activities;
        int footHeight = 0;
        QRect frame;

        [[nodiscard]] QRect head() const;
        [[nodiscard]] QRect foot() const;
    };

    /// Around the content, which leaves room for shadows.
    static constexpr QMargins margins{28, 12, 28, 36};

    /// The mode that a stored "boardLayout" names; columns for any value that we do not know.
    [[nodiscard]] static BoardMode modeNamed(const QString &name);

    explicit BoardLayout(BoardMode mode);

    /// Takes the order of these moments. What was already there keeps its heights; the rest gets a guess.
    void follow(const QList<Moment> &moments);

    /// Sets every frame and the size, for a view of this width.
    void arrange(int viewWidth);

    /// Null when there is none with this id.
    [[nodiscard]] const Block *block(const QString &id) const;

    [[nodiscard]] SlotFrames slotFrames() const;

    /// The line that shows a drop, in the middle of the gap that it would open.
    [[nodiscard]] QRectF insertionLine(const BoardDrop &drop) const;

    BoardMode mode;
    Row header; ///< Above the moments: the titles of the grid's columns.
    QList<Block> blocks;
    Row trailer; ///< After the moments: what adds one.
    QSize size;

private:
    void place(Block &block, QPoint corner, int width) const;
};
