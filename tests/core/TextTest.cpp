/*
 * Checks the text helpers: Unicode folding, comparison, cutting and decoding, then French numbers
 * and UUIDs. Long texts get tests of their own, in which a text changes between two comparisons or
 * an editor tells beforehand which ends are unchanged; the answers must match those of a plain
 * character-by-character comparison.
 */
#include "core/FrenchNumber.h"
#include "core/Unicode.h"
#include "core/Uuid.h"
#include "support/Testing.h"

TEST(Unicode, FoldsCaseAndAccents)
{
    // The ß becomes two letters, while œ is a letter of its own and stays.
    EXPECT_EQ(Unicode::folded("ÉLÈVE, E\u0301cole, Ça, Straße, ŒUVRE"), "eleve, ecole, ca, strasse, œuvre");
}

TEST(Unicode, DoesNotSortAnEndlessPileOfMarks)
{
    // In canonical order the mark below, U+0316, precedes the mark above, U+0301, so this pair is
    // out of order. A single pair is sorted when compared; the pile of 2,000 marks is left as it
    // stands, yet folding still removes it.
    const QString marks = "\u0301\u0316";
    EXPECT_TRUE(Unicode::equal("x" + marks, "x\u0316\u0301"));
    const QString piled = "X" + marks.repeated(1000);
    EXPECT_TRUE(Unicode::normalized(piled) == piled);
    EXPECT_EQ(Unicode::folded(piled), "x");
}

TEST(Unicode, ComparesLongTextsByWhereTheyDiffer)
{
    const QString words = QString("mot ").repeated(10'000);
    // Differences sit at the start, in the middle and at the end of 40,000 characters. Where a
    // mark decides, the first differing unit lies inside a character, so the comparison cannot
    // simply start from that unit.
    const struct
    {
        QString left, right;
        bool equal;
    } cases[] = {
        {words + "e\u0301", words + "é", true},      {"é" + words, "e\u0301" + words, true},
        {words + "a", words + "b", false},           {"a" + words, "b" + words, false},
        {words + "a" + words, words + words, false}, {words + "e\u0301" + words, words + "e\u0302" + words, false},
        {words + "x\u0301", words + "x", false},     {words, words.first(words.size() - 1), false},
    };
    for (const auto &[left, right, equal] : cases) {
        EXPECT_EQ(Unicode::equal(left, right), equal) << qPrintable(left.right(3)) << " " << qPrintable(right.right(3));
        EXPECT_EQ(Unicode::equal(right, left), equal);
    }
}

TEST(Unicode, ComparesALongTextAfreshOnceItChanged)
{
    QString text = QString("mot ").repeated(50'000);
    const QString longer = text + "s";
    EXPECT_FALSE(Unicode::equal(text, longer));
    // An answer remembered from the comparison above would now be wrong.
    text.append("s");
    EXPECT_TRUE(Unicode::equal(text, longer));
    EXPECT_TRUE(Unicode::equal(longer, text));

    QString buffer(longer.constData(), longer.size());
    const QString borrowed = QString::fromRawData(buffer.constData(), buffer.size());
    EXPECT_TRUE(Unicode::equal(borrowed, longer));
    // `borrowed` reads this buffer without owning it, so its content changes while its address and
    // length stay the same; neither can prove that a text is unchanged.
    buffer[0] = 'M';
    EXPECT_FALSE(Unicode::equal(borrowed, longer));
}

TEST(Unicode, FindsWhereAnEditedLongTextDiffersFromWhatTheEditorKept)
{
    const QString words = QString("mot ").repeated(20'000);
    // In a run of one letter the place of an edit is ambiguous: an "a" inserted at 100 looks just
    // like one added at the end, so the common start is 80,000 and the common end 0.
    const QString same(80'000, 'a');
    const struct
    {
        QString before;
        qsizetype from, removed;
        QString inserted;
    } cases[] = {
        {words, 0, 0, "x"},        {words, words.size(), 0, "x"},
        {words, 4'000, 0, "mot "}, {words, 1, 3, "ot m"},
        {words, 8, 4, "mot "},     {words, 10, 30'000, ""},
        {same, 100, 0, "a"},       {same, 100, 5, ""},
        {same, 40'000, 3, "ab"},   {same, 0, 0, "b"},
    };
    for (const auto &[before, from, removed, inserted] : cases) {
        const QString after = QString(before).replace(from, removed, inserted);
        const qsizetype shorter = std::min(before.size(), after.size());
        qsizetype start = 0;
        while (start < shorter && before[start] == after[start])
            ++start;
        qsizetype end = 0;
        // Stops at what the common start has left, so that the two ends never overlap in the
        // shorter text.
        while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
            ++end;

        // Tells only what the edit itself guarantees, which may be less than the truth. Replacing
        // 3 characters at 1 by "ot m" tells a start of 1, while the texts agree up to 5. The
        // question below also names the two texts in the opposite order.
        Unicode::tellCommonEnds(before, after, {from, before.size() - from - removed});
        const Unicode::CommonEnds ends = Unicode::commonEnds(after, before);
        EXPECT_EQ(ends.start, start) << from << " " << qPrintable(inserted);
        EXPECT_EQ(ends.end, end) << from << " " << qPrintable(inserted);
        EXPECT_EQ(Unicode::equal(before, after), before == after);
    }
}

TEST(Unicode, NeverCutsACharacter)
{
    const QString text = "e\u0301😀🇫🇷\r\n👩‍🏫";
    // The five are an accented e, an emoji, a flag made of two code points, a CR LF pair and an
    // emoji built with a joiner.
    EXPECT_EQ(Unicode::graphemes(text).size(), 5);
    EXPECT_EQ(Unicode::prefix(text, 3), "e\u0301😀🇫🇷");
    EXPECT_EQ(Unicode::prefix(text, 5), text);
    EXPECT_EQ(Unicode::prefix(text, 0), "");
    EXPECT_TRUE(Unicode::graphemes({}).isEmpty());
}

/// Prose is counted without the break rules, which must still decide where a mark or joiner follows.
TEST(Unicode, CountsProseAsTheBreakRulesDo)
{
    const QString prose = "L’élève — « œuvre », 3 € …\r\nfin\u00A0!";
    for (const QString &text : {prose, prose + "e\u0301", prose + "v\u20D7", prose + "\u200D🏫", "©\u200D" + prose})
        for (qsizetype count = 0; count <= Unicode::graphemes(text).size(); ++count) {
            QString expected;
            for (const QStringView character : Unicode::graphemes(text).first(count))
                expected += character;
            EXPECT_EQ(Unicode::prefix(text, count), expected) << text.toStdString() << ' ' << count;
        }
}

TEST(Unicode, TellsSpacesFromLineBreaks)
{
    // The line break ends the trimming on its side: the spaces after it go, and it stays itself.
    EXPECT_EQ(Unicode::trimmedSpaces("\t\u00A0 a b\n \u202F"), "a b\n");
    EXPECT_TRUE(Unicode::isBlank(" \u00A0\r\n\u2028"));
    EXPECT_TRUE(Unicode::pattern(R"(\s)").match("\u00A0").hasMatch());
    EXPECT_FALSE(Unicode::pattern(".").match("\r\u2028").hasMatch());
}

TEST(Unicode, DecodesOnlyWellFormedUtf8)
{
    EXPECT_EQ(Unicode::fromUtf8("\xEF\xBB\xBFé"), QChar(QChar::ByteOrderMark) + QString("é"));
    // In turn a Latin-1 byte, a sequence cut short, an overlong form and an encoded surrogate.
    for (const char *bytes : {"caf\xE9 noir", "a\xC3", "\xC0\xAF", "\xED\xA0\x80"})
        EXPECT_EQ(Unicode::fromUtf8(bytes), std::nullopt) << bytes;
}

TEST(FrenchNumber, Formats)
{
    // A value that rounds to zero loses its minus sign, and the error in 0.1 + 0.2 does not show.
    const std::pair<double, QString> cases[] = {
        {0, "0"},           {-1e-9, "0"},       {100, "100"},          {-123, "-123"},
        {0.1 + 0.2, "0,3"}, {0.1234, "0,1234"}, {1e5, "100\u202F000"}, {-1234567.5, "-1\u202F234\u202F567,5"},
    };
    for (const auto &[number, text] : cases)
        EXPECT_EQ(FrenchNumber::format(number), text);
    // Both this number and the next are exact halves in binary at the digit where they are cut,
    // and both come out with the lower, even digit.
    EXPECT_EQ(FrenchNumber::format(120.5, 0), "120");
    EXPECT_EQ(FrenchNumber::ungrouped(1234.125, 2), "1234,12");
}

TEST(FrenchNumber, ParsesOnlyPlainDecimals)
{
    EXPECT_EQ(FrenchNumber::parse(" 1\u202F234,5 "), 1234.5);
    EXPECT_EQ(FrenchNumber::parse("-0.25"), -0.25);
    // The usual C conversion would accept nan, inf and 1e3.
    for (const char *text : {"", ",", "nan", "inf", "1e3", "1,2,3", "12 min"})
        EXPECT_EQ(FrenchNumber::parse(text), std::nullopt) << text;
}

TEST(Uuid, IsReadOnlyInItsPlainForm)
{
    const QString text = "0A1B2C3D-0000-4000-8000-00000000ABCD";
    EXPECT_EQ(Uuid::text(Uuid::parse(text.toLower()).value()), text);
    // Braces are refused here although QUuid itself reads them.
    for (const QString &other : QStringList{"", text + "0", '{' + text + '}', text.chopped(1)})
        EXPECT_FALSE(Uuid::parse(other)) << qPrintable(other);
}
