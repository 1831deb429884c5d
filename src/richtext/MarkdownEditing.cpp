/*
 * Computes edits without touching the text: each function returns the range to replace, its
 * replacement and the selection to set afterwards. Nearly all of them build the result with
 * `selecting`, which derives the new selection from the lengths of the pieces. Line commands first
 * widen the selection to whole lines, while inline marks and links work on the selection as it is.
 */
#include "richtext/MarkdownEditing.h"

#include "core/Unicode.h"

#include <QStringList>

#include <limits>

using namespace MarkdownEditing;

namespace {

QString textIn(const QString &text, TextRange range)
{
    return text.mid(range.start, range.length);
}

/// The whole lines that the range touches, without the line break that ends the last one.
TextRange linesOf(const QString &text, TextRange range)
{
    qsizetype start = range.start;
    while (start > 0 && !Unicode::isLineBreak(text[start - 1]))
        --start;
    // A selection that ends just after a line break does not touch the next line: in "ab\ncd",
    // selecting the first three characters gives only "ab".
    qsizetype end = range.length > 0 ? range.end() - 1 : range.start;
    while (end < text.size() && !Unicode::isLineBreak(text[end]))
        ++end;
    return {start, end - start};
}

/// Replaces the range by three pieces and selects the middle one.
Edit selecting(TextRange range, const QString &before, const QString &selected, const QString &after = {})
{
    // With the range at 5, "**" before and "mot" selected, the new selection starts at 7 and has
    // length 3. An empty middle piece places the cursor between the other two.
    return {range, before + selected + after, {range.start + before.size(), selected.size()}};
}

QString selectedOr(const QString &text, TextRange selection, const QString &placeholder)
{
    return selection.length > 0 ? textIn(text, selection) : placeholder;
}

Edit wrap(const QString &text, TextRange selection, const QString &mark, const QString &placeholder)
{
    return selecting(selection, mark, selectedOr(text, selection, placeholder), mark);
}

Edit insertLink(const QString &text, TextRange selection)
{
    // The address is what ends up selected, ready to be typed over.
    return selecting(selection, '[' + selectedOr(text, selection, "texte du lien") + "](", "https://", ")");
}

/// "%1" in the prefix stands for the line's number.
Edit prefixLines(const QString &text, TextRange selection, const QString &prefix, const QString &placeholder)
{
    const auto prefixOf = [&](qsizetype index) { return prefix.contains("%1") ? prefix.arg(index + 1) : prefix; };
    const TextRange range = linesOf(text, selection);
    const QString block = textIn(text, range);
    // A blank block is replaced whole by one prefixed placeholder.
    if (Unicode::trimmedSpaces(block).isEmpty())
        return selecting(range, prefixOf(0), placeholder);

    // Empty lines between others are prefixed and counted too: "a", "" and "b" become "1. a", "2.
    // " and "3. b". All the lines stay selected.
    QStringList lines = block.split('\n');
    for (qsizetype index = 0; index < lines.size(); ++index)
        lines[index].prepend(prefixOf(index));
    return selecting(range, {}, lines.join('\n'));
}

/// A bullet, and a number too large to count on from, are repeated.
QString nextMarker(const QString &marker)
{
    bool isNumber = false;
    // "9." gives "10." and "9)" gives "10)". A bullet leaves nothing to convert once its last
    // character is removed, so it is returned as it came.
    const qint64 number = marker.chopped(1).toLongLong(&isNumber);
    if (!isNumber || number == std::numeric_limits<qint64>::max())
        return marker;
    return QString::number(number + 1) + marker.back();
}

bool isEnclosed(const QString &text, const QString &delimiter)
{
    // The length check keeps one delimiter from counting as both the opening and the closing one,
    // as in a lone "$".
    return text.size() >= 2 * delimiter.size() && text.startsWith(delimiter) && text.endsWith(delimiter);
}

}

std::optional<Edit> MarkdownEditing::perform(MarkdownAction action, const QString &text, TextRange selection)
{
    switch (action) {
    case MarkdownAction::Bold:
        return wrap(text, selection, "**", "texte en gras");
    case MarkdownAction::Italic:
        return wrap(text, selection, "*", "texte en italique");
    case MarkdownAction::Heading:
        return prefixLines(text, selection, "## ", "Titre");
    case MarkdownAction::List:
        return prefixLines(text, selection, "- ", "élément de liste");
    case MarkdownAction::OrderedList:
        return prefixLines(text, selection, "%1. ", "élément de liste");
    case MarkdownAction::Quote:
        return prefixLines(text, selection, "> ", "citation");
    case MarkdownAction::Link:
        return insertLink(text, selection);
    case MarkdownAction::Math:
        break;
    }
    return std::nullopt;
}

std::optional<Edit> MarkdownEditing::continueList(const QString &text, TextRange selection)
{
    static const QRegularExpression itemHead = Unicode::pattern(R"(^(\s*)([-*+]|\d+[.)])\s+(.*)$)");
    if (selection.length > 0)
        return std::nullopt;
    const TextRange line = linesOf(text, selection);
    // Only the text before the cursor is matched, so Return inside or before the marker is not
    // handled here.
    const QRegularExpressionMatch head = itemHead.match(textIn(text, {line.start, selection.start - line.start}));
    if (!head.hasMatch())
        return std::nullopt;

    const QString indentation = head.captured(1);
    // The rest of the whole line is tested, including what follows the cursor: Return between "- "
    // and "mot" starts a new item. On a bare "  - ", the line shrinks to its two spaces, which
    // ends the list.
    if (Unicode::isBlank(textIn(text, line).sliced(head.capturedEnd(2))))
        return selecting(line, indentation, {});
    // At the end of "2. a" this inserts a line break and "3. ". Text after the cursor moves into
    // the new item.
    return selecting(selection, '\n' + indentation + nextMarker(head.captured(2)) + ' ', {});
}

Formula MarkdownEditing::selectedFormula(const QString &text, TextRange range)
{
    if (range.end() > text.size())
        return {};
    QString code = textIn(text, range).trimmed();
    // The double delimiter is tested first, because "$$x$$" also starts and ends with a single
    // "$". A bare "$$" is too short for a block and reads as an empty inline formula.
    const bool block = isEnclosed(code, "$$");
    const QString delimiter = block ? "$$" : "$";
    if (isEnclosed(code, delimiter))
        code = code.sliced(delimiter.size()).chopped(delimiter.size());
    return {code.trimmed(), block};
}

std::optional<Edit> MarkdownEditing::insertFormula(const Formula &formula, const QString &text, TextRange range)
{
    if (range.end() > text.size())
        return std::nullopt;
    if (!formula.block)
        return selecting(range, '$' + formula.code + '$', {});

    // `RichText::blocks` recognises "$$" only alone on its line, so a block formula inserted
    // inside a line is set apart by blank lines. Between "a " and "b", it gets two line breaks on
    // either side, and the cursor lands right after the closing "$$".
    const bool startsLine = range.start == 0 || text[range.start - 1] == '\n';
    const bool endsLine = range.end() == text.size() || text[range.end()] == '\n';
    return selecting(range, (startsLine ? "$$\n" : "\n\n$$\n") + formula.code + "\n$$", {}, endsLine ? "" : "\n\n");
}
