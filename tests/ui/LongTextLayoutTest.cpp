/*
 * Checks LongTextLayout against the layout that Qt gives a QTextDocument by default. Two documents
 * with the same text and settings, one for each layout, go through the same edits, and after each
 * edit their blocks, line counts, heights and hit tests are compared. Qt's answers are the
 * expected values, so no positions are written down here. An edit must be made in both documents,
 * or every later comparison fails.
 */
#include "ui/LongTextLayout.h"

#include "support/Drive.h"
#include "support/Testing.h"
#include "ui/PlainTextEdit.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

/// Lines of many lengths, some wrapped, held as the editor holds a long text: short lines joined in blocks.
QString linesInBlocks(int count)
{
    QString text;
    for (int line = 0; line < count; ++line) {
        // A block starts at every 40th line, so 1,500 lines make 38 blocks. The first line has no
        // separator before it, which would leave an empty block at the start.
        if (line > 0)
            text += line % 40 == 0 ? QChar::ParagraphSeparator : QChar::LineSeparator;
        text += QString("mot%1 ").arg(line).repeated(1 + line * 7 % 23);
        if (line % 13 == 0)
            text += "É$x^2$ — «\u00a0dit\u00a0»";
    }
    return text;
}

struct Twins
{
    explicit Twins(const QString &text)
    {
        for (QTextDocument *document : {&qts, &ours}) {
            document->setDefaultFont(QFont("DejaVu Sans", 11));
            document->setDocumentMargin(4);
            document->setTextWidth(300);
            document->setPlainText(text);
        }
        // Replaced after the text is set, so the new layout has to take over a document that is
        // already filled. Font, margin and width are the same in both, which leaves the layout as
        // the only difference.
        ours.setDocumentLayout(new LongTextLayout(&ours));
    }

    void edit(int position, int removed, const QString &inserted)
    {
        for (QTextDocument *document : {&qts, &ours}) {
            QTextCursor cursor(document);
            cursor.setPosition(position);
            cursor.setPosition(position + removed, QTextCursor::KeepAnchor);
            cursor.insertText(inserted);
        }
    }

    /// Every block where Qt's layout puts it, every line in it, and what a point hits.
    void expectSame(const char *when) const
    {
        // A failed ASSERT ends this function but not the test that called it, so the message has
        // to name the edit.
        const QAbstractTextDocumentLayout *qtLayout = qts.documentLayout();
        const QAbstractTextDocumentLayout *ourLayout = ours.documentLayout();
        ASSERT_EQ(qts.blockCount(), ours.blockCount()) << when;
        for (QTextBlock qt = qts.begin(), our = ours.begin(); qt.isValid(); qt = qt.next(), our = our.next()) {
            const QRectF expected = qtLayout->blockBoundingRect(qt);
            const QRectF actual = ourLayout->blockBoundingRect(our);
            ASSERT_EQ(actual.top(), expected.top()) << when << " block " << qt.blockNumber();
            ASSERT_EQ(actual.height(), expected.height()) << when << " block " << qt.blockNumber();
            ASSERT_EQ(actual.left(), expected.left()) << when;
            ASSERT_EQ(our.layout()->lineCount(), qt.layout()->lineCount()) << when << " block " << qt.blockNumber();
        }
        EXPECT_EQ(ourLayout->documentSize().height(), qtLayout->documentSize().height()) << when;
        // Qt's own answers in the top margin, and in the gaps between lines, are not those of a view: the points are
        // taken within lines.
        const qreal height = qtLayout->documentSize().height();
        // The first two heights lie above and below the document, where a hit test must still find
        // the nearest place.
        QList<qreal> heights = {-5, height + 20};
        for (QTextBlock block = qts.begin(); block.isValid(); block = block.next()) {
            for (int line = block.blockNumber() % 5; line < block.layout()->lineCount(); line += 9)
                heights.append(qtLayout->blockBoundingRect(block).top() + block.layout()->lineAt(line).y() + 3);
        }
        for (const qreal y : heights) {
            // With a width of 300 and a margin of 4, these cover both sides outside the page, both
            // margins and the text between.
            for (const qreal x : {-3.0, 2.0, 57.5, 150.0, 299.0, 400.0})
                ASSERT_EQ(ourLayout->hitTest({x, y}, Qt::FuzzyHit), qtLayout->hitTest({x, y}, Qt::FuzzyHit))
                    << when << " at " << x << ", " << y;
        }
    }

    QTextDocument qts;
    QTextDocument ours;
};

}

TEST(LongTextLayout, PlacesEveryLineWhereQtsOwnLayoutDoesAfterEachKindOfEdit)
{
    Twins twins(linesInBlocks(1'500));
    twins.expectSame("at first");

    const int middle = twins.ours.findBlockByNumber(15).position() + 30;
    twins.edit(middle, 0, "x");
    twins.expectSame("a key");
    twins.edit(middle, 0, QString("long ").repeated(40));
    twins.expectSame("a longer line");
    // Removes exactly the 40 times five characters put in just before, so the lines they added
    // must go and the blocks below move up again.
    twins.edit(middle, 200, "");
    twins.expectSame("lines fewer");
    twins.edit(middle, 0, QString("a") + QChar::ParagraphSeparator + "b" + QChar::ParagraphSeparator);
    twins.expectSame("blocks split");
    // The character before a block's start is the separator that ends the block before it;
    // removing it joins blocks 19 and 20.
    const int joined = twins.ours.findBlockByNumber(20).position() - 1;
    twins.edit(joined, 1, "");
    twins.expectSame("blocks joined");
    twins.edit(twins.ours.findBlockByNumber(3).position() + 5, 20'000, "court");
    twins.expectSame("many blocks taken");
    // The pasted text does not end in a separator, so its last line runs on into the old first
    // line and that block changes too.
    twins.edit(0, 0, linesInBlocks(200));
    twins.expectSame("many blocks pasted at the start");

    // A new width wraps every block again, including those that no edit has touched.
    for (QTextDocument *document : {&twins.qts, &twins.ours})
        document->setTextWidth(180);
    twins.expectSame("narrower");
}
