#pragma once

#include <QAbstractTextDocumentLayout>

#include <chrono>
#include <vector>

/// The layout of a long plain text in an editor: its blocks one under another, each laid out when it is first needed.
///
/// Qt's own layout moves each line after an edit, so that a key at the start of a long text costs as much as the text
/// is long. This one keeps the blocks' heights, and finds a block's top from them: an edit costs the lines of its
/// block, and one sum for each later block. A block not yet laid out has the height that its length foretells from the
/// first blocks, until `layOutMore`, what is drawn, or what is asked of it lays it out.
class LongTextLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT

public:
    explicit LongTextLayout(QTextDocument *document);

    void draw(QPainter *painter, const PaintContext &context) override;
    [[nodiscard]] int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    [[nodiscard]] int pageCount() const override;
    [[nodiscard]] QSizeF documentSize() const override;
    [[nodiscard]] QRectF frameBoundingRect(QTextFrame *frame) const override;
    [[nodiscard]] QRectF blockBoundingRect(const QTextBlock &block) const override;

    /// Whether every block is laid out, and its height known.
    [[nodiscard]] bool isWhole() const;
    /// Lays out blocks not yet laid out, for about `piece`, and answers by how much the blocks that lay wholly above
    /// `keptY` grew: a view that shows what is at `keptY` keeps it in place by scrolling as much.
    qreal layOutMore(std::chrono::milliseconds piece, qreal keptY);

protected:
    void documentChanged(int position, int removed, int added) override;

private:
    struct Measure
    {
        qreal height = 0;
        bool laidOut = false;
    };

    void reset();
    [[nodiscard]] qreal margin() const;
    [[nodiscard]] qreal lineWidth() const;
    [[nodiscard]] qreal foretoldHeight(const QTextBlock &block) const;
    void layOut(const QTextBlock &block) const;
    void ensureLaidOut(const QTextBlock &block) const;
    [[nodiscard]] qreal top(int blockNumber) const;
    [[nodiscard]] qreal contentHeight() const;
    [[nodiscard]] QTextBlock blockAt(qreal y) const;

    // What the const questions of the interface lay out on their way is kept.
    mutable std::vector<Measure> m_blocks;
    /// The tops of the blocks, which an edit makes wrong from the block that it changed.
    mutable std::vector<qreal> m_tops;
    mutable size_t m_topsKnown = 0;
    mutable size_t m_laidOutSoFar = 0; ///< The blocks before this one are all laid out.
    qreal m_width = -1;
    qreal m_lineHeight = 0;
    qreal m_heightPerCharacter = 0;
};
