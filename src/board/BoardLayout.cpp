/*
 * Works out where the blocks and rows of a board stand from their heights, without touching a
 * widget. follow rebuilds the blocks in the order of the moments, with heights that are known or
 * guessed, and arrange turns those heights into frames and a total size. Frames are stale after
 * follow or a change of height until arrange runs again, and block and slotFrames hand them out as
 * they are.
 */
#include "board/BoardLayout.h"

#include "board/grid/GridColumns.h"

#include <QHash>

namespace {

using Kind = BoardDropTarget::Kind;

constexpr int listWidth = 764;
constexpr int columnWidth = 460;
constexpr int addColumnWidth = 220;
constexpr double lineThickness = 3;

struct Spacing
{
    int betweenMoments;
    int aroundActivities;
    int betweenActivities;
};

Spacing spacingOf(BoardMode mode)
{
    return mode == BoardMode::Grid ? Spacing{0, 0, 0} : Spacing{20, 16, 12};
}

BoardLayout::Block guessedBlock(BoardMode mode)
{
    return mode == BoardMode::Grid ? BoardLayout::Block{.headHeight = 35, .footHeight = 27}
                                   : BoardLayout::Block{.headHeight = 296, .footHeight = 40};
}

/// The nearer the guess, the less the scroll bar has to be corrected on the way.
BoardLayout::Row guessedRow(BoardMode mode, const Activity &activity)
{
    constexpr int gridRow = 30, emptyCard = 218, textLine = 20, tagLine = 34;
    if (mode == BoardMode::Grid)
        return {activity.id(), gridRow};
    const int charactersPerLine = mode == BoardMode::List ? 105 : 58;
    qsizetype extraLines = 0;
    // Each text counts as the larger of its line breaks and its wrapped lines. In a list, 250
    // characters with one break give max(1, 250 / 105) = 2 extra lines, so the card is guessed at
    // 218 + 2 * 20 = 258.
    for (const QString &text : {activity[QStringLiteral("description")], activity[QStringLiteral("instructions")]})
        extraLines += std::max(text.count('\n'), text.size() / charactersPerLine);
    const bool hasTags = !activity.fields[QStringLiteral("tools")].toArray().isEmpty();
    return {activity.id(), emptyCard + int(std::min<qsizetype>(extraLines, 100)) * textLine + (hasTags ? tagLine : 0)};
}

int blockWidth(BoardMode mode, int available)
{
    switch (mode) {
    case BoardMode::List:
        // A list shrinks with a narrow view. The grid keeps a minimum width and columns a fixed
        // one, so those two can be wider than the view.
        return std::min(available, listWidth);
    case BoardMode::Grid:
        return std::max(available, GridColumns::minimumTableWidth);
    case BoardMode::Columns:
        break;
    }
    return columnWidth;
}

}

QRect BoardLayout::Block::head() const
{
    return {frame.topLeft(), QSize(frame.width(), headHeight)};
}

QRect BoardLayout::Block::foot() const
{
    return frame.adjusted(0, frame.height() - footHeight, 0, 0);
}

BoardMode BoardLayout::modeNamed(const QString &name)
{
    if (name == "list")
        return BoardMode::List;
    return name == "grid" ? BoardMode::Grid : BoardMode::Columns;
}

BoardLayout::BoardLayout(BoardMode mode)
    : mode(mode)
{
}

void BoardLayout::follow(const QList<Moment> &moments)
{
    QHash<QString, Block> knownBlocks;
    QHash<QString, Row> knownRows;
    // Both tables are filled before any block is rebuilt. Rows are looked up across the whole
    // board, so an activity that went to another moment keeps its height.
    for (const Block &block : std::exchange(blocks, {})) {
        knownBlocks.insert(block.id, block);
        for (const Row &row : block.activities)
            knownRows.insert(row.id, row);
    }
    for (const Moment &moment : moments) {
        Block block = knownBlocks.value(moment.id(), guessedBlock(mode));
        block.id = moment.id();
        // A known block still carries its former rows, which would otherwise precede the new ones.
        block.activities.clear();
        for (const Activity &activity : moment.activities()) {
            const auto known = knownRows.constFind(activity.id());
            block.activities.append(known == knownRows.cend() ? guessedRow(mode, activity) : *known);
        }
        blocks.append(block);
    }
}

void BoardLayout::arrange(int viewWidth)
{
    const bool sideBySide = mode == BoardMode::Columns;
    const int available = std::max(viewWidth - margins.left() - margins.right(), 0);
    const int width = blockWidth(mode, available);
    const int gap = spacingOf(mode).betweenMoments;
    // In a view 1000 wide, a list has 944 available and takes 764, so it starts at 28 + 180 / 2 =
    // 118. A table wider than the room starts at the margin.
    QPoint corner(margins.left() + (sideBySide ? 0 : std::max(available - width, 0) / 2), margins.top());
    header.frame = QRect(corner, QSize(width, header.height));
    corner.ry() += header.height;
    QRect content;
    for (Block &block : blocks) {
        place(block, corner, width);
        content |= block.frame;
        corner += sideBySide ? QPoint(width + gap, 0) : QPoint(0, block.frame.height() + gap);
    }
    trailer.frame = QRect(corner, QSize(sideBySide ? addColumnWidth : width, trailer.height));
    content |= trailer.frame;
    size = {content.x() + content.width() + margins.right(), content.y() + content.height() + margins.bottom()};
}

void BoardLayout::place(Block &block, QPoint corner, int width) const
{
    const Spacing spacing = spacingOf(mode);
    const int inset = spacing.aroundActivities;
    int y = corner.y() + block.headHeight + inset;
    for (Row &row : block.activities) {
        row.frame = QRect(corner.x() + inset, y, width - 2 * inset, row.height);
        y += row.height + spacing.betweenActivities;
    }
    // The gap added below the last row is swapped for the inset. In a list, two rows of 218 under
    // a head of 296 end at 296 + 16 + 218 + 12 + 218 + 16 = 776, and a foot of 40 makes 816. An
    // empty block has the upper inset alone.
    if (!block.activities.isEmpty())
        y += inset - spacing.betweenActivities;
    block.frame = QRect(corner, QSize(width, y + block.footHeight - corner.y()));
}

const BoardLayout::Block *BoardLayout::block(const QString &id) const
{
    const auto found = std::ranges::find(blocks, id, &Block::id);
    // Points into blocks, so it is good only until that list changes, as in follow.
    return found == blocks.end() ? nullptr : &*found;
}

SlotFrames BoardLayout::slotFrames() const
{
    const int inset = spacingOf(mode).aroundActivities;
    SlotFrames frames;
    for (const Block &block : blocks) {
        frames.append({block.id, {Kind::Moment}, mode == BoardMode::Columns, block.frame});
        for (const Row &row : block.activities)
            frames.append({block.id, {Kind::Activity, row.id}, false, row.frame});
        frames.append({block.id, {Kind::End}, false, block.foot().adjusted(inset, 0, -inset, 0)});
    }
    return frames;
}

QRectF BoardLayout::insertionLine(const BoardDrop &drop) const
{
    const Spacing spacing = spacingOf(mode);
    const Kind kind = drop.slot.target.kind;
    const int gap = kind == Kind::Moment ? spacing.betweenMoments
                    : kind == Kind::End  ? spacing.aroundActivities
                                         : spacing.betweenActivities;
    // A lifted row is as wide as the table and would hide the whole line.
    const int overhang = mode == BoardMode::Grid ? margins.left() / 2 : 0;
    const QRectF frame = drop.slot.frame.adjusted(-overhang, 0, overhang, 0);
    const double length = drop.slot.horizontal ? frame.width() : frame.height();
    // Centres the line in the gap. For a list activity 218 high, the gap of 12 puts its upper edge
    // at 218 + 6 - 1.5 = 222.5 after the row, or at -6 - 1.5 = -7.5 before it.
    const double shift = (drop.side == DropSide::After ? length + gap / 2.0 : -gap / 2.0) - lineThickness / 2;
    return drop.slot.horizontal ? QRectF(frame.x() + shift, frame.y(), lineThickness, frame.height())
                                : QRectF(frame.x(), frame.y() + shift, frame.width(), lineThickness);
}
