/*
 * Lays out the blocks of a document one under another, with a `Measure` per block and running tops
 * summed from their heights. An edit goes through `documentChanged`, which replaces the measures
 * of the changed blocks and cuts back how many tops count as known; `top` then sums again as far
 * as it is asked. Drawing, hit testing and bounding rectangles lay out the blocks that they touch,
 * while `layOutMore` takes the others piece by piece. A height is negative while unknown, then
 * foretold, then measured, and each correction of it makes the later tops unknown again.
 */
#include "ui/LongTextLayout.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

/// Laid out at once when an edit changes them, as the few blocks that a key or a paste changes are most often in sight.
constexpr int laidOutAtOnce = 8;
/// Wider than any view, for a text that is not wrapped.
constexpr qreal unwrappedWidth = 1e6;
constexpr qreal everywhere = 1e9;
/// What the first blocks must hold to foretell the height of the others.
constexpr qsizetype foretellingLength = 8'000;

}

LongTextLayout::LongTextLayout(QTextDocument *document)
    : QAbstractTextDocumentLayout(document)
{
}

qreal LongTextLayout::margin() const
{
    return document()->documentMargin();
}

qreal LongTextLayout::lineWidth() const
{
    // Without wrapping, Qt gives a text width of -1, which ends up negative here.
    const qreal width = document()->textWidth() - 2 * margin();
    return width > 0 ? width : unwrappedWidth;
}

/// After anything that may change every block's lines: a new text, width or font.
void LongTextLayout::reset()
{
    m_width = lineWidth();
    // Measured for the paint device, so that the line height fits the resolution at which the
    // lines are laid out.
    const QFontMetricsF metrics(document()->defaultFont(), paintDevice());
    m_lineHeight = std::ceil(metrics.ascent() + metrics.descent());
    m_blocks.assign(size_t(document()->blockCount()), Measure{-1, false});
    m_tops.clear();
    m_topsKnown = 0;
    m_laidOutSoFar = 0;
    // The first blocks are most often in sight, and tell how high the others are likely to be.
    qreal height = 0;
    qsizetype length = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && length < foretellingLength; block = block.next()) {
        layOut(block);
        height += m_blocks[size_t(block.blockNumber())].height;
        length += block.length();
    }
    // For example, 8000 characters that take 2000 pixels give 0.25, from which a block of 400
    // characters is foretold to be 100 high. The divisor is at least 1, against an empty start.
    m_heightPerCharacter = height / qreal(std::max<qsizetype>(length, 1));
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0, 0, everywhere, everywhere));
}

void LongTextLayout::documentChanged(int position, int, int added)
{
    QTextDocument *document = this->document();
    if (m_blocks.empty() || lineWidth() != m_width)
        return reset();
    // The count takes in the separator that ends the last block, so this is the last position that
    // `findBlock` can resolve.
    const int last = document->characterCount() - 1;
    const int from = document->findBlock(std::clamp(position, 0, last)).blockNumber();
    const int to = document->findBlock(std::clamp(position + added, 0, last)).blockNumber();
    // The blocks from `from` to `to` stand where the document had those from `from` to `wasTo`.
    const int wasTo = to - (document->blockCount() - int(m_blocks.size()));
    if (from < 0 || to < from || wasTo < from - 1 || wasTo >= int(m_blocks.size()))
        return reset();

    // Blocks whose height was not even foretold yet count as changed.
    qreal heightBefore = 0;
    // An unknown height counts as huge, so that the comparison below fails and the view is told of
    // the new size.
    for (int number = from; number <= wasTo; ++number)
        heightBefore += m_blocks[size_t(number)].height < 0 ? everywhere : m_blocks[size_t(number)].height;
    const auto first = m_blocks.begin() + from;
    m_blocks.erase(first, m_blocks.begin() + wasTo + 1);
    m_blocks.insert(m_blocks.begin() + from, size_t(to - from + 1), Measure{-1, false});
    // The top of `from` rests on the blocks before it alone, so it still holds; those after it do
    // not.
    m_topsKnown = std::min(m_topsKnown, size_t(from) + 1);
    m_laidOutSoFar = std::min(m_laidOutSoFar, size_t(from));

    if (to - from < laidOutAtOnce) {
        qreal heightAfter = 0;
        QTextBlock block = document->findBlockByNumber(from);
        for (int number = from; number <= to; ++number, block = block.next()) {
            layOut(block);
            heightAfter += m_blocks[size_t(number)].height;
        }
        // With the same total height and number of blocks, nothing below has moved: repainting the
        // changed blocks is enough, and the document's size need not be announced.
        if (heightAfter == heightBefore && to == wasTo) {
            for (block = document->findBlockByNumber(from); block.isValid() && block.blockNumber() <= to;
                 block = block.next())
                emit updateBlock(block);
            return;
        }
    }
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0, top(from), everywhere, everywhere));
}

/// As the blocks laid out first foretell it: reading each block's lines would take as long as laying the text out.
qreal LongTextLayout::foretoldHeight(const QTextBlock &block) const
{
    // At least one line high: at 0.25 per character, a block of 10 characters would otherwise get
    // 3 pixels.
    return std::max(m_lineHeight, std::round(qreal(block.length()) * m_heightPerCharacter));
}

void LongTextLayout::layOut(const QTextBlock &block) const
{
    QTextLayout *layout = block.layout();
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(block.textDirection());
    option.setUseDesignMetrics(document()->useDesignMetrics());
    layout->setTextOption(option);
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(m_width);
        line.setPosition({0, height});
        height += line.height();
    }
    layout->endLayout();

    Measure &measure = m_blocks[size_t(block.blockNumber())];
    // A new height leaves the block's own top right and makes the later ones wrong. If the
    // foretold height was exact, they all stay known.
    if (measure.height != height)
        m_topsKnown = std::min(m_topsKnown, size_t(block.blockNumber()) + 1);
    measure = {height, true};
}

void LongTextLayout::ensureLaidOut(const QTextBlock &block) const
{
    // The lines live in the block's own `QTextLayout`, which may have been emptied while the
    // measure still says laid out. Drawing or hit testing would then find no line.
    if (!m_blocks[size_t(block.blockNumber())].laidOut || block.layout()->lineCount() == 0)
        layOut(block);
}

/// Where the block of this number starts, or for the number of blocks, where the last one ends.
qreal LongTextLayout::top(int blockNumber) const
{
    const size_t wanted = size_t(blockNumber);
    // One entry more than there are blocks, for the end of the last. With a margin of 4 and
    // heights of 20 and 40, the tops are 4, 24 and 64.
    m_tops.resize(m_blocks.size() + 1);
    if (m_topsKnown == 0) {
        m_tops[0] = margin();
        m_topsKnown = 1;
    }
    if (m_topsKnown > wanted)
        return m_tops[wanted];
    // The sum goes on from the last known top. With 3 tops known, block 2 is the first whose
    // height is added, which gives top 3.
    QTextBlock block = document()->findBlockByNumber(int(m_topsKnown) - 1);
    for (; m_topsKnown <= wanted; ++m_topsKnown, block = block.next()) {
        Measure &measure = m_blocks[m_topsKnown - 1];
        // A foretold height is stored, so that the block keeps it until it is laid out and the
        // tops agree with it.
        if (measure.height < 0)
            measure.height = foretoldHeight(block);
        m_tops[m_topsKnown] = m_tops[m_topsKnown - 1] + measure.height;
    }
    return m_tops[wanted];
}

qreal LongTextLayout::contentHeight() const
{
    return top(int(m_blocks.size())) - margin();
}

QTextBlock LongTextLayout::blockAt(qreal y) const
{
    // Every top, for the search.
    (void)top(int(m_blocks.size()));
    // The end of the last block is left out of the search, so a `y` below the text finds the last
    // block, and one above the first top is brought back to 0. With tops at 4 and 24, 10 gives
    // block 0 and 24 gives block 1.
    const auto below = std::upper_bound(m_tops.begin(), m_tops.begin() + qsizetype(m_blocks.size()), y);
    const auto number = std::max<qsizetype>(0, below - m_tops.begin() - 1);
    return document()->findBlockByNumber(int(number));
}

QSizeF LongTextLayout::documentSize() const
{
    if (m_blocks.empty())
        return {};
    const qreal width = document()->textWidth();
    return {width > 0 ? width : m_width + 2 * margin(), contentHeight() + 2 * margin()};
}

int LongTextLayout::pageCount() const
{
    return 1;
}

QRectF LongTextLayout::frameBoundingRect(QTextFrame *frame) const
{
    return frame == document()->rootFrame() ? QRectF({}, documentSize()) : QRectF();
}

QRectF LongTextLayout::blockBoundingRect(const QTextBlock &block) const
{
    // A block without a measure yet, as when the document has grown and `documentChanged` has not
    // run, gets an empty rectangle rather than a read past the end.
    if (!block.isValid() || size_t(block.blockNumber()) >= m_blocks.size())
        return {};
    // Comes before the rectangle is built, which then holds the true height and not a foretold
    // one.
    ensureLaidOut(block);
    return {margin(), top(block.blockNumber()), m_width, m_blocks[size_t(block.blockNumber())].height};
}

int LongTextLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    if (m_blocks.empty())
        return -1;
    // As in Qt's own layout: a selection dragged above the text or below it reaches its start or its end.
    if (point.y() < 0 || point.y() >= top(int(m_blocks.size())))
        return accuracy == Qt::ExactHit ? -1 : point.y() < 0 ? 0 : document()->characterCount() - 1;
    const QTextBlock block = blockAt(point.y());
    ensureLaidOut(block);
    const QPointF inBlock = point - QPointF(margin(), top(block.blockNumber()));
    const QTextLayout *layout = block.layout();
    for (int index = 0; index < layout->lineCount(); ++index) {
        const QTextLine line = layout->lineAt(index);
        // The last line also takes the points below it, so that an inexact hit finds a position.
        if (inBlock.y() >= line.y() + line.height() && index + 1 < layout->lineCount())
            continue;
        if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(inBlock))
            return -1;
        return block.position() + line.xToCursor(inBlock.x());
    }
    return accuracy == Qt::ExactHit ? -1 : block.position();
}

void LongTextLayout::draw(QPainter *painter, const PaintContext &context)
{
    if (m_blocks.empty())
        return;
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF({}, documentSize());
    bool widthKnown = false;
    // The caret's width is a dynamic property set on the layout; without a number there, the caret
    // is 1 wide.
    const int cursorWidth = property("cursorWidth").toInt(&widthKnown);
    painter->setPen(context.palette.color(QPalette::Text));
    for (QTextBlock block = blockAt(clip.top()); block.isValid(); block = block.next()) {
        ensureLaidOut(block);
        // Asked anew for each block, as laying out the one before may have moved this one.
        const QPointF origin(margin(), top(block.blockNumber()));
        if (origin.y() > clip.bottom())
            break;
        const int start = block.position();
        const int length = block.length();
        QList<QTextLayout::FormatRange> selections;
        for (const Selection &selection : context.selections) {
            const int from = selection.cursor.selectionStart() - start;
            const int to = selection.cursor.selectionEnd() - start;
            // Positions are relative to the block, and may reach beyond it: a selection from 90 to
            // 130 over a block at 100 gives a start of -10 and a length of 40.
            if (from < length && to > 0 && to > from)
                selections.append({from, to - from, selection.format});
        }
        QTextLayout *layout = block.layout();
        layout->draw(painter, origin, selections, clip);
        const int caret = context.cursorPosition;
        if (caret >= start && caret < start + length)
            layout->drawCursor(painter, origin, caret - start, widthKnown ? cursorWidth : 1);
        else if (caret < -1 && !layout->preeditAreaText().isEmpty())
            layout->drawCursor(painter, origin, layout->preeditAreaPosition() - (caret + 2),
                               widthKnown ? cursorWidth : 1);
    }
}

bool LongTextLayout::isWhole() const
{
    // Moves on from where it last stopped, so that repeated questions do not go through the whole
    // text again.
    while (m_laidOutSoFar < m_blocks.size() && m_blocks[m_laidOutSoFar].laidOut)
        ++m_laidOutSoFar;
    return m_laidOutSoFar == m_blocks.size();
}

qreal LongTextLayout::layOutMore(std::chrono::milliseconds piece, qreal keptY)
{
    if (isWhole())
        return 0;
    QElapsedTimer clock;
    clock.start();
    qreal grownAbove = 0;
    qreal firstMoved = -1;
    QTextBlock block = document()->findBlockByNumber(int(m_laidOutSoFar));
    // The clock is read between blocks, so a single long block can take more than `piece`.
    for (; block.isValid() && clock.elapsed() < piece.count(); block = block.next()) {
        const int number = block.blockNumber();
        if (m_blocks[size_t(number)].laidOut)
            continue;
        const qreal blockTop = top(number);
        // Asking for the next top also makes sure that this block has a foretold height. After
        // `layOut` it would be too late to learn what the view had counted on.
        const qreal before = top(number + 1) - blockTop;
        layOut(block);
        const qreal grown = m_blocks[size_t(number)].height - before;
        if (grown != 0 && firstMoved < 0)
            firstMoved = blockTop;
        // What the view keeps has moved with the blocks above it.
        if (blockTop + before <= keptY + grownAbove)
            grownAbove += grown;
    }
    // Announced once for the whole piece, from the first block whose height changed, rather than
    // at each block.
    if (firstMoved >= 0) {
        emit documentSizeChanged(documentSize());
        emit update(QRectF(0, firstMoved, everywhere, everywhere));
    }
    return grownAbove;
}
