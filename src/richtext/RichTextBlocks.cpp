/*
 * Reads the text line by line, in two ways. `blocks` feeds a `BlockReader`, which extends the last
 * block or starts another, and sets formula lines aside until their closing fence. `sections` only
 * finds where the text can be cut. Both must agree on fences, blank lines and CR LF, or the blocks
 * of the sections would differ from those of the text.
 */
#include "core/Unicode.h"
#include "richtext/RichText.h"

#include <algorithm>

using namespace RichText;

namespace {

constexpr QStringView fence = u"$$";

/// Gathers lines into blocks. A paragraph or a list stays open for as long as the lines continue it.
class BlockReader
{
public:
    void read(const QString &line)
    {
        // The order matters: inside a formula only a fence has meaning, so blank lines and lines
        // such as "- x" are kept as typed. Elsewhere a blank line closes the last block.
        const QString trimmed = Unicode::trimmedSpaces(line);
        if (trimmed == fence)
            readFence();
        else if (m_formula)
            m_formula->append(line);
        else if (trimmed.isEmpty())
            m_lastIsOpen = false;
        else if (!readMarked(trimmed))
            addLine(line);
    }

    QList<Block> finish()
    {
        // A formula still open at the end keeps all the lines after its fence, marked as not
        // closed.
        if (m_formula)
            start(Math{m_formula->join('\n'), false});
        return m_blocks;
    }

private:
    void readFence()
    {
        // The exchange also leaves formula mode, so the next line is read normally again.
        if (m_formula)
            start(Math{std::exchange(m_formula, std::nullopt)->join('\n'), true});
        else
            m_formula.emplace();
    }

    /// False for a line without the mark of a heading, an item or a quote.
    bool readMarked(const QString &line)
    {
        static const QRegularExpression headingPattern = Unicode::pattern(R"(^(#{1,6})\s+(.+)$)");
        // The space after the mark is required, so a line opening with "**gras**" is not taken for
        // a bullet.
        static const QRegularExpression bulletPattern = Unicode::pattern(R"(^[-*+]\s+(.+)$)");
        static const QRegularExpression numberPattern = Unicode::pattern(R"(^\d+[.)]\s+(.+)$)");
        static const QRegularExpression quotePattern = Unicode::pattern(R"(^>\s?(.*)$)");

        // Levels are clamped: "# A" becomes level 2 and "##### A" level 4.
        if (const auto heading = headingPattern.match(line); heading.hasMatch())
            start(Heading{std::clamp(int(heading.capturedLength(1)), 2, 4), heading.captured(2)});
        else if (const auto bullet = bulletPattern.match(line); bullet.hasMatch())
            addItem(false, bullet.captured(1));
        else if (const auto number = numberPattern.match(line); number.hasMatch())
            addItem(true, number.captured(1));
        else if (const auto quote = quotePattern.match(line); quote.hasMatch())
            start(Quote{quote.captured(1)});
        else
            return false;
        return true;
    }

    void addLine(const QString &line)
    {
        if (auto *paragraph = openBlock<Paragraph>())
            paragraph->lines.append(line);
        else
            start(Paragraph{{line}});
    }

    void addItem(bool ordered, const QString &item)
    {
        // Going from bullets to numbers, or back, starts a new list even without a blank line.
        if (auto *list = openBlock<List>(); list && list->ordered == ordered)
            list->items.append(item);
        else
            start(List{ordered, {item}});
    }

    void start(Block block)
    {
        m_blocks.append(std::move(block));
        m_lastIsOpen = true;
    }

    template <typename Kind>
    Kind *openBlock()
    {
        // `m_lastIsOpen` is set only after an append, so `last()` has a block to return. The
        // pointer holds only until the next append.
        return m_lastIsOpen ? std::get_if<Kind>(&m_blocks.last()) : nullptr;
    }

    QList<Block> m_blocks;
    bool m_lastIsOpen = false;
    std::optional<QStringList> m_formula;
};

}

QList<Block> RichText::blocks(const QString &text)
{
    BlockReader reader;
    for (const QString &line : QString(text).replace("\r\n", "\n").split('\n'))
        reader.read(line);
    return reader.finish();
}

QStringList RichText::sections(const QString &text)
{
    QStringList sections;
    bool inFormula = false;
    qsizetype sectionStart = 0;
    for (qsizetype lineStart = 0; lineStart < text.size();) {
        const qsizetype feed = text.indexOf('\n', lineStart);
        const qsizetype lineEnd = feed < 0 ? text.size() : feed + 1;
        // A CR LF is read as a line feed.
        const bool carriageReturn = feed > lineStart && text[feed - 1] == '\r';
        // The line ending is left out of the comparison, so "$$" before a CR LF still counts as a
        // fence.
        const qsizetype contentEnd = feed < 0 ? text.size() : feed - qsizetype(carriageReturn);
        const QString trimmed = Unicode::trimmedSpaces(text.sliced(lineStart, contentEnd - lineStart));
        if (trimmed == fence)
            inFormula = !inFormula;
        else if (trimmed.isEmpty() && !inFormula) {
            // The blank line goes with the section it ends: "a\n\nb" gives "a\n\n" and "b".
            // Further blank lines become sections of their own.
            sections.append(text.sliced(sectionStart, lineEnd - sectionStart));
            sectionStart = lineEnd;
        }
        lineStart = lineEnd;
    }
    // Nothing is left when the text ends with a blank line and its line feed, and an empty text
    // has no sections.
    if (sectionStart < text.size())
        sections.append(text.sliced(sectionStart));
    return sections;
}
