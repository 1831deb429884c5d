/*
 * Checks how Markdown is cut into sections, blocks and inline runs, and how these become HTML or
 * native text. described() flattens runs into short strings so that a case shows flags, text and
 * link at once. The last tests feed very long or hostile-looking lines, where the size of the
 * input is the point.
 */
#include "richtext/RichText.h"

#include "support/Testing.h"

using namespace RichText;

namespace {

/// Each run as its flags, a colon and its text, then its link: "bi:word>https://a.fr".
QStringList described(const QList<Span> &spans)
{
    QStringList runs;
    for (const Span &span : spans) {
        // The boolean serves as a repeat count: true gives the letter once, false gives nothing.
        const QString flags =
            QString(span.bold, 'b') + QString(span.italic, 'i') + QString(span.code, 'c') + QString(span.math, 'm');
        runs.append(flags + ':' + span.text + (span.link ? '>' + *span.link : ""));
    }
    return runs;
}

}

TEST(RichText, CutsATextIntoBlocks)
{
    // One, three and six hashes give h2, h3 and h4, while seven make plain prose, as does a mark
    // without a space after it. A blank line or a change of kind starts a new list. A $$ line
    // opens a formula if another one closes it; blank lines and list marks inside then lose their
    // meaning. Without the closing line it is a paragraph.
    const std::pair<QString, QString> cases[] = {
        {" \n\t\n", ""},
        {"  a\r\nb\n\nc", "<p>  a<br>b</p>\n<p>c</p>"},
        {"# a\n ###\u00A0b \n###### c", "<h2>a</h2>\n<h3>b</h3>\n<h4>c</h4>"},
        {"####### a\n#b\n-c\n- ", "<p>####### a<br>#b<br>-c<br>- </p>"},
        {"- a\n  * b\n+ c", "<ul>\n<li>a</li>\n<li>b</li>\n<li>c</li>\n</ul>"},
        {"- a\n7. b\n2) c\nd", "<ul>\n<li>a</li>\n</ul>\n<ol>\n<li>b</li>\n<li>c</li>\n</ol>\n<p>d</p>"},
        {"- a\n\n- b", "<ul>\n<li>a</li>\n</ul>\n<ul>\n<li>b</li>\n</ul>"},
        {"> *a*\n>", "<blockquote><em>a</em></blockquote>\n<blockquote></blockquote>"},
        {"a\n $$ \n- x<1\n\n y\n$$\nb", "<p>a</p>\n<div class=\"math-block\">$$\n- x&lt;1\n\n y\n$$</div>\n<p>b</p>"},
        {"$$\nx<\ny", "<p>$$<br>x&lt;<br>y</p>"},
        {"$$", "<p>$$<br></p>"},
        {"$$ x $$", "<p>$$ x $$</p>"},
        {"## 5%1 %2", "<h2>5%1 %2</h2>"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(html(text), expected);
}

TEST(RichText, CutsATextIntoSectionsWhoseBlocksAreTheTexts)
{
    // Each section keeps the blank lines that follow it, so that joining the sections gives the
    // text back to the character. Blank lines inside a closed formula do not cut; in an unclosed
    // one they do.
    const std::pair<QString, QStringList> cases[] = {
        {"", {}},
        {"a\nb", {"a\nb"}},
        {"# a\n\n- b\n \t\r\n> c\n\n", {"# a\n\n", "- b\n \t\r\n", "> c\n\n"}},
        {"a\n$$\nx\n\ny\n $$ \n\nb", {"a\n$$\nx\n\ny\n $$ \n\n", "b"}},
        {"a\n\n$$\nx\n\n", {"a\n\n", "$$\nx\n\n"}},
    };
    for (const auto &[text, expected] : cases) {
        const QStringList sections = RichText::sections(text);
        EXPECT_EQ(sections, expected) << text.toStdString();
        // Sections may be read one by one because their blocks, put end to end, equal those of the
        // whole text.
        QList<Block> joined;
        for (const QString &section : sections)
            joined.append(blocks(section));
        EXPECT_EQ(joined, blocks(text)) << text.toStdString();
    }
}

TEST(RichText, RendersALineAndEscapesTheRest)
{
    // A link needs an address in http, https or mailto, in either case; others stay as typed.
    // Marks inside a formula are left alone, and dollars inside an address must come back in the
    // attribute as they were.
    const std::pair<QString, QString> cases[] = {
        {R"(<b> & "l'eau")", "&lt;b&gt; &amp; &quot;l'eau&quot;"},
        {R"(**g\1** et *i* `x<y`)", R"(<strong>g\1</strong> et <em>i</em> <code>x&lt;y</code>)"},
        {"***x***", "<em><strong>x</strong></em>"},
        {"`a**b**`", "<code>a<strong>b</strong></code>"},
        {"$a*b*c$ et **$x<1$**", "$a*b*c$ et <strong>$x&lt;1$</strong>"},
        {"[a](HTTPS://a.fr/?b&c) [d](mailto:e)", R"(<a href="HTTPS://a.fr/?b&amp;c">a</a> <a href="mailto:e">d</a>)"},
        {"[a](javascript:b) [c](file:///d) [e](f)", "[a](javascript:b) [c](file:///d) [e](f)"},
        {R"([a](http://b"c$"$))", R"(<a href="http://b&quot;c$&quot;$">a</a>)"},
    };
    for (const auto &[line, expected] : cases)
        EXPECT_EQ(inlineHtml(line), expected);
}

TEST(RichText, CutsALineIntoStyledRuns)
{
    // These runs nest differently from the HTML above: a code run keeps its stars as text here,
    // and "***x***" is bold between two plain stars. Neighbouring runs with equal flags stay
    // apart, as in "*a**b*".
    const std::pair<QString, QStringList> cases[] = {
        {"", {}},
        {"a **b** $x$$$y$$", {":a ", "b:b", ": ", "m:x", "m:y"}},
        {"**a `c`**", {"b:a ", "bc:c"}},
        {"`*x*` *a `b`*", {"c:*x*", ": ", "i:a ", "ic:b"}},
        {"[a **b**](http://c)", {":a >http://c", "b:b>http://c"}},
        {"**a***b*", {"b:a", "i:b"}},
        {"***x***", {":*", "b:x", ":*"}},
        {"**$x$**", {":**", "m:x", ":**"}},
        {"*a**b*", {"i:a", "i:b"}},
        {"a*`b`*c*", {":a", "ic:b", ":c*"}},
        {"*a*[b](http://c)*d*", {"i:a", ":b>http://c", "i:d"}},
        {"`a`[`a`[", {"c:a", ":[", "c:a", ":["}},
    };
    for (const auto &[line, expected] : cases)
        EXPECT_EQ(described(spans(line)), expected);
    // Text that is not valid UTF-16 holds no marks.
    const QString halfPair = "**a**" + QString(QChar(0xD800)) + "*b*";
    EXPECT_EQ(described(spans(halfPair)), QStringList(':' + halfPair));
}

TEST(RichText, ALongLineOfMarksThatNeverCloseIsReadWhole)
{
    // Each code mark is followed by a bracket whose link never closes, before a long tail.
    constexpr int count = 20'000;
    // If each of the 20,000 open brackets searched the tail for its end, that would be 4 billion
    // steps.
    const QString tail(200'000, 'b');
    const QStringList runs = described(attributed(QString("`a`[").repeated(count) + tail));
    // Each repetition gives a code run and a bracket run; the last bracket run also takes in the
    // tail.
    ASSERT_EQ(runs.size(), 2 * count);
    EXPECT_EQ(runs.first(2), (QStringList{"c:a", ":["}));
    EXPECT_EQ(runs.last(), ":[" + tail);
}

TEST(RichText, NativeTextKeepsFormulasPlainAndDropsBrokenLinks)
{
    // The formula keeps its dollars and takes the bold around it, where spans() makes it a run of
    // its own. An address that is not a valid URL loses its link but not its text.
    EXPECT_EQ(described(attributed("**$x$**[a](http://[)[b](http://c)")), (QStringList{"b:$x$", ":a", ":b>http://c"}));
}

TEST(RichText, TellsWhenTheTypesetterIsNeeded)
{
    // The test leans towards yes: two dollars on one line are enough, even in prose about prices,
    // and so is a double dollar that nothing closes. Single dollars on different lines do not
    // count.
    EXPECT_TRUE(containsMath("5 $ et 6 $"));
    EXPECT_TRUE(containsMath("a\n$$"));
    EXPECT_FALSE(containsMath("$5\n$"));
}

TEST(RichText, PlaceholdersInsideFormulasAreNotExpanded)
{
    // Each formula names the next one twice: restored one after another, they would double each time.
    QString line;
    // The two private-use characters around a number imitate a placeholder inside the user's own
    // text, which must come out untouched.
    for (int next = 1; next <= 16; ++next)
        line += QString("$\uE000%1\uE001\uE000%1\uE001$ ").arg(next);
    EXPECT_TRUE(inlineHtml(line) == line);
}

TEST(RichText, AVeryLongLineDoesNotExhaustTheStack)
{
    constexpr int count = 50'000;
    const QString line = QString("*a* ").repeated(count);
    // Each "*a* " gives an italic run and a plain space.
    EXPECT_EQ(spans(line).size(), 2 * count);
    EXPECT_EQ(inlineHtml(line).count("<em>"), count);

    const QString run(1'000'000, 'x');
    // One mark around a million characters tests the length of a match, where the line above
    // tested the number of them. Comparing inside EXPECT_TRUE keeps such strings out of a failure
    // message.
    EXPECT_TRUE(described(spans("**" + run + "**$" + run + '$')) == (QStringList{"b:" + run, "m:" + run}));
}
