/*
 * Checks the Markdown editing commands and the shift of a selection when its text is replaced.
 * Cases are written as one string with the selection between two marks: Field splits such a string
 * into text and range, after() applies a command's edit, and marked() puts the marks back so that
 * text and selection are compared together. An empty result means that the command declined.
 */
#include "richtext/MarkdownEditing.h"

#include "richtext/TextSelectionShift.h"
#include "support/Testing.h"

using namespace MarkdownEditing;

namespace {

/// A text with its selection, which the cases below write between ‹ and ›.
struct Field
{
    // Members are initialised in the order of their declaration, so selection is measured while
    // the marks are still in the string, and text then strips them. The final 1 is the opening
    // mark: "a‹bc›" gives start 1 and length 4 - 1 - 1 = 2. Swapping the two fields would break
    // this.
    explicit Field(QString marked)
        : selection{marked.indexOf(u'‹'), marked.indexOf(u'›') - marked.indexOf(u'‹') - 1}
        , text(marked.remove(u'‹').remove(u'›'))
    {
    }

    TextRange selection;
    QString text;
};

QString marked(QString text, TextRange selection)
{
    // The closing mark goes in first, since inserting the opening one would move the end.
    return text.insert(selection.end(), u'›').insert(selection.start, u'‹');
}

/// The field after a command; empty when the command declines.
QString after(const QString &before, const auto &command)
{
    Field field(before);
    const std::optional<Edit> edit = command(field.text, field.selection);
    if (!edit)
        return {};
    // The edit's range counts in the old text, its selection in the new one.
    return marked(field.text.replace(edit->range.start, edit->range.length, edit->replacement), edit->selection);
}

}

TEST(MarkdownEditing, CommandsAddMarksAndSelectWhatIsTypedNext)
{
    using enum MarkdownAction;
    // Positions are UTF-16 units, so the emoji counts for two. Marks are added even where some
    // exist already. Line commands take in whole lines, but a selection that ends at the start of
    // a line leaves that line alone, as with c in the first List case. The %1 shows that the text
    // is not used as a pattern.
    const std::tuple<MarkdownAction, QString, QString> cases[] = {
        {Bold, "😀 ‹›b", "😀 **‹texte en gras›**b"},
        {Bold, "‹**x**›", "**‹**x**›**"},
        {Italic, "un ‹mot›.", "un *‹mot›*."},
        {Italic, "‹›", "*‹texte en italique›*"},
        {Heading, "a\nIn‹›tro\nb", "a\n‹## Intro›\nb"},
        {Heading, "## a‹›", "‹## ## a›"},
        {Heading, "a\n‹›", "a\n## ‹Titre›"},
        {List, "‹a\n\nb\n›c", "‹- a\n- \n- b›\nc"},
        {List, "a‹›\r\nb", "‹- a›\r\nb"},
        {OrderedList, "x‹ %1\ny›z", "‹1. x %1\n2. yz›"},
        {OrderedList, " \t‹›\nb", "1. ‹élément de liste›\nb"},
        {Quote, "‹›", "> ‹citation›"},
        {Link, "le ‹site›", "le [site](‹https://›)"},
        {Link, "‹›", "[texte du lien](‹https://›)"},
        {Math, "‹x›", ""},
    };
    for (const auto &[action, before, expected] : cases)
        EXPECT_EQ(after(before, std::bind_front(perform, action)), expected);
}

TEST(MarkdownEditing, ReturnContinuesOrEndsAList)
{
    // The next number is one more, as 9 gives 10, until it no longer fits in 64 bits, where it is
    // repeated. An empty item loses its marker but keeps its indent. The last three cases decline:
    // a caret inside the marker, a selection that is not empty, and a line outside a list.
    const std::pair<QString, QString> cases[] = {
        {"- a‹›", "- a\n- ‹›"},
        {"x\n  9) a‹›b\ny", "x\n  9) a\n  10) ‹›b\ny"},
        {"* ‹›a", "* \n* ‹›a"},
        {"9223372036854775807. a‹›", "9223372036854775807. a\n9223372036854775807. ‹›"},
        {"99999999999999999999. a‹›", "99999999999999999999. a\n99999999999999999999. ‹›"},
        {"- a\n- ‹›\nb", "- a\n‹›\nb"},
        {"    2. ‹› ", "    ‹›"},
        {"-‹› x", ""},
        {"- ‹a›", ""},
        {"- a\ntexte‹›", ""},
    };
    for (const auto &[before, expected] : cases)
        EXPECT_EQ(after(before, continueList), expected) << qPrintable(before);
}

TEST(MarkdownEditing, ReadsTheSelectedFormula)
{
    // Dollars are removed in matching pairs. "$$x$" has no closing double, so one dollar goes from
    // each end and "$x" is left; a lone dollar cannot be both ends and stays.
    const std::pair<QString, Formula> cases[] = {
        {"a‹  $$\nx\n$$ ›b", {"x", true}},
        {"‹$ a $›", {"a"}},
        {"‹a+b›", {"a+b"}},
        {"‹$$x$›", {"$x"}},
        {"‹$$›", {""}},
        {"‹$›", {"$"}},
    };
    for (const auto &[text, formula] : cases)
        EXPECT_EQ(selectedFormula(Field(text).text, Field(text).selection), formula) << qPrintable(text);
}

TEST(MarkdownEditing, PutsABlockFormulaOnLinesOfItsOwn)
{
    // Line breaks are added just where the neighbours need them: two on each side within a line,
    // none at the edges of the text or where the selection already has its line.
    const std::tuple<bool, QString, QString> cases[] = {
        {false, "a ‹$y$› b", "a $x$‹› b"},
        {true, "‹›", "$$\nx\n$$‹›"},
        {true, "a‹›b", "a\n\n$$\nx\n$$‹›\n\nb"},
        {true, "a\n‹y›\nb", "a\n$$\nx\n$$‹›\nb"},
    };
    for (const auto &[block, before, expected] : cases)
        EXPECT_EQ(after(before, std::bind_front(insertFormula, Formula{"x", block})), expected);
}

TEST(MarkdownEditing, IgnoresAFormulaRangeThatTheTextNoLongerHolds)
{
    // The range ends at 1 + 3 = 4, past the three characters of the text.
    EXPECT_EQ(selectedFormula("$a$", {1, 3}), Formula());
    EXPECT_FALSE(insertFormula({"x"}, "$a$", {1, 3}));
}

TEST(TextSelectionShift, KeepsTheSelectionOnTheSameWords)
{
    // What differs lies between the common start and the common end. A selection wholly inside it
    // collapses to the end of the replacement; one that reaches into it from before stretches to
    // that end. Text added right at a caret goes after it.
    const std::pair<QString, QString> cases[] = {
        {"‹un› chat", "‹un› grand chat"},
        {"un chat ‹dort›", "le petit chat ‹dort›"},
        {"un c‹ha›t dort", "un loup‹› dort"},
        {"‹un ch›at dort", "‹un loup› dort"},
        {"aa‹›", "aa‹›aa"},
        {"aaa‹a›", "aa‹›"},
        {"a‹bc›", "‹›"},
    };
    for (const auto &[before, expected] : cases) {
        const Field from(before);
        const Field to(expected);
        EXPECT_EQ(marked(to.text, TextSelectionShift::adjusted(from.selection, from.text, to.text)), expected);
    }
}
