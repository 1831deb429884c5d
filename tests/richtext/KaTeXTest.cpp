/*
 * Checks the HTML head that carries KaTeX with its fonts and scripts inlined, first from a small
 * made-up bundle and then from the shipped one.
 */
#include "richtext/KaTeX.h"

#include "support/ScratchFolder.h"
#include "support/Testing.h"

TEST(KaTeX, EmbedsTheFontsThatItCanRead)
{
    const ScratchFolder folder;
    // The first rule has a readable WOFF2 font: it is embedded and the TTF alternative is dropped.
    // B.woff2 is not in the folder, so the second rule must come out unchanged.
    folder.write("Web/katex/katex.min.css",
                 "a{src:url(fonts/A-1.woff2) format(\"woff2\"),url(fonts/A-1.ttf);b:c}d{src:url(fonts/B.woff2) e}");
    folder.write("Web/katex/fonts/A-1.woff2", "font");
    folder.write("Web/katex/katex.min.js", "one('∑')");
    folder.write("Web/katex/auto-render.min.js", "two()");

    EXPECT_EQ(KaTeX::head(Bundle(folder.path())),
              QString("<style>a{src:url(data:font/woff2;base64,Zm9udA==) format(\"woff2\");b:c}"
                      "d{src:url(fonts/B.woff2) e}</style><script>one('∑')\ntwo()\n")
                  + KaTeX::renderMathFunction + "</script>");
}

TEST(KaTeX, TheShippedHeadNeedsNoOtherFile)
{
    const QString &head = KaTeX::head();

    EXPECT_GT(head.count("@font-face"), 10);
    EXPECT_EQ(head.count("data:font/woff2;base64,d09GMg"), head.count("@font-face"));
    EXPECT_FALSE(head.contains("url(fonts/"));
    EXPECT_TRUE(head.contains("KaTeX parse error"));
    // The rendering function closes the head; cutting its length off the end makes the match come
    // from the scripts before it.
    EXPECT_TRUE(head.chopped(qsizetype(qstrlen(KaTeX::renderMathFunction))).contains("renderMathInElement"));
    // HTML ends a script at the first closing tag, even inside a string, so the head may hold just
    // its own.
    EXPECT_EQ(head.count("</script", Qt::CaseInsensitive), 1);
}
