/*
 * Builds small Word packages and HTML strings by hand, passes them to ScenarioOfficeReader and
 * compares the Markdown that comes back character for character. The Word helpers nest: paragraphs
 * and tables are strings of body XML, which wordMarkdown() joins with a styles part and zips for
 * the reader. Since headings decide how later fields are written, many cases hold a heading
 * together with what follows it.
 */
#include "Samples.h"
#include "interchange/import/ScenarioOfficeReader.h"

namespace {

QByteArray paragraph(const QByteArray &text, const QByteArray &properties = {})
{
    return "<w:p><w:pPr>" + properties + "</w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

QByteArray styled(const QByteArray &style, const QByteArray &text)
{
    return paragraph(text, R"(<w:pStyle w:val=")" + style + R"("/>)");
}

QByteArray sized(const QByteArray &size, const QByteArray &text)
{
    return paragraph(text, R"(<w:sz w:val=")" + size + R"("/>)");
}

/// A cell holds either XML or a text.
QByteArray table(const QList<QByteArrayList> &rows)
{
    QByteArray xml;
    for (const QByteArrayList &cells : rows) {
        xml += "<w:tr>";
        // Only the first character tells the two kinds apart, so a literal text must not begin
        // with "<".
        for (const QByteArray &cell : cells)
            xml += "<w:tc>" + (cell.startsWith('<') ? cell : paragraph(cell)) + "</w:tc>";
        xml += "</w:tr>";
    }
    return "<w:tbl>" + xml + "</w:tbl>";
}

// The w prefix is not declared, so the reader has to accept an unbound prefix.
QString wordMarkdown(const QByteArray &body, const QByteArray &styles = {})
{
    return ScenarioOfficeReader::word(
        ZipWriter::archive({{"word/document.xml", "<w:document><w:body>" + body + "</w:body></w:document>"},
                            {"word/styles.xml", "<w:styles>" + styles + "</w:styles>"}}));
}

}

TEST(WordReader, TurnsParagraphsAndTablesIntoMarkdown)
{
    // The nearest heading above the card decides its form: below an activity the two paragraphs
    // join into "a;b" in a list item, below a moment they stay separate lines of a quote.
    const QByteArray moment = styled("Heading1", "1. M");
    const QByteArray activity = styled("Heading2", "1.1 A");
    // The first row names the columns of the second here, and a lone "-" becomes an empty value.
    // With "Autre" in the first row, as in a case below, each row is a label with its value
    // instead.
    const QByteArray card = table({{"Durée", "Compétences"}, {"-", paragraph("a") + paragraph("b")}});
    // Style alone does not fix the depth: Heading1 gives ## to "1. M" but ### to "Mot" after
    // SÉANCES. Sizes are no threshold either, as 23 makes a heading and the larger 24 does not. A
    // row of three cells is dropped, and so is a pair with an empty label.
    const std::pair<QByteArray, QString> cases[] = {
        {styled("Heading3", "SÉANCES") + styled("Heading1", "Mot") + styled("Heading4", "x"), "## SÉANCES\n### Mot\nx"},
        {sized("32", "a") + sized("26", "b") + sized("23", "c") + sized("24", "d"), "# a\n## b\n### c\nd"},
        {paragraph("a", "<w:numPr/>") + styled("FieldLabel", " Description ") + styled("Meta", "x"),
         "- a\n- Description:"},
        {"<w:p><w:t>a</w:t><w:t> </w:t><w:delText>x</w:delText><w:br/><w:tab/></w:p><w:sdt>" + paragraph("x")
             + "</w:sdt>",
         "a \n\t"},
        {moment + activity + card, "## 1. M\n### 1.1 A\n- Durée: \n\n- Compétences: a;b\n"},
        {activity + moment + card, "### 1.1 A\n## 1. M\n> Durée:\n> \n\n> Compétences:\n> a\n> b\n"},
        {table({{"Durée", "Autre"}, {"a", "b"}}), "- Durée: Autre\n\n- a: b\n"},
        {table({{"a", "b"}, {"x", "x", "x"}, {"c", "d", "", "x"}}), "- a: b\n\n- c: d\n"},
        {table({{styled("Heading1", "1. M")}, {table({{"Notes", "n"}})}}), "## 1. M\n> Notes:\n> n\n"},
    };
    for (const auto &[body, expected] : cases)
        EXPECT_EQ(wordMarkdown(styled("Title", "T") + body), "# T\n" + expected);
}

TEST(WordReader, KnowsTheStylesOfAFrenchWordByTheirNames)
{
    const auto style = [](const QByteArray &id, const QByteArray &name) {
        return R"(<w:style w:styleId=")" + id + R"("><w:name w:val=")" + name + R"("/></w:style>)";
    };
    // The paragraphs carry French ids, so the names in the styles part have to lead to the heading
    // levels. The Informations paragraph leaves no line.
    const QByteArray styles = style("Titre", "Title") + style("Titre1", "heading 1")
                              + style("Intituldechamp", "Intitulé de champ") + style("Informations", "Informations");
    EXPECT_EQ(wordMarkdown(styled("Titre", "T") + styled("Titre1", "1. M") + styled("Intituldechamp", "Description")
                               + styled("Informations", "Exporté"),
                           styles),
              "# T\n## 1. M\n- Description:");
}

TEST(WordReader, RefusesAPackageWithoutADocument)
{
    // The styles are read only for a document.
    EXPECT_EQ(refusal(ZipWriter::archive({{"word/styles.xml", "<"}}), "a.docx"),
              "Ce fichier n’est pas un document Word .docx reconnu.");
    EXPECT_EQ(refusal(ZipWriter::archive({{"word/document.xml", "<a/>"}, {"word/styles.xml", "<"}}), "a.docx"),
              "Le document Word est vide.");
}

TEST(HtmlReader, TurnsAPageIntoMarkdown)
{
    const QString objectives = "<p><strong>Objectifs :</strong> a<br>b</p>";
    // Objectives become a quote under the heading of a moment, but a list item under "Description"
    // or an activity. Bold text in the middle of a sentence, such as "ceci :", stays prose. A
    // formula comes from its annotation, not from its drawn symbols.
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"<title>x</title><h1> T </h1><script>x</script><h4>a</h4><h6>b</h6>", "# T\n\n### a\n\n#### b"},
        {"<ul><li>a<li><p>b</ul><div>x</div><table><td>x</table><div class=instructions>c</div>", "- a\nb\nc"},
        {"<p><a href=u>l <b>m</b></a> <a>n</a> <math><mi>x</mi><annotation>x^2</annotation></math>",
         "[l m](u) n $x^2$"},
        {"<p><strong>1 jour =</strong> 6 h<p><strong>Durée :</strong> -", "- 1 jour = 6 h\n- Durée : "},
        {"<h2>M</h2>" + objectives, "## M\n\n> Objectifs :\n> a\n> b"},
        {"<h2>Description</h2>" + objectives, "## Description\n\n- Objectifs : a\nb"},
        {"<h2>M</h2><h3>1.1 A</h3>" + objectives, "## M\n\n### 1.1 A\n\n- Objectifs : a\nb"},
        {"<h3>Activité 1</h3><p><strong>Notes</strong> a<p><strong>Mot</strong> b",
         "### Activité 1\n\n**Notes**\na\nMot b"},
        {"<p>Retenez bien <strong>ceci :</strong> a", "Retenez bien ceci : a"},
    };
    for (const auto &[page, expected] : cases)
        EXPECT_EQ(ScenarioOfficeReader::html(page), expected);
}

TEST(HtmlReader, ReadsTheWhiteSpaceOfOtherProgramsAsABrowserShowsIt)
{
    // White space shrinks to one space except inside pre, and the no-break space stays, since a
    // browser does not collapse it. With our generator name the double space in "a  b" survives,
    // while a line break and its indentation still become one space.
    const std::pair<QString, QString> cases[] = {
        {"<h2>Séance 1 :\r\n\tDécouverte</h2>", "## Séance 1 : Découverte\n"},
        {"<p>Groupé ·\n  <em>AIAS</em> : <a href=u>trois\nmots </a>\u00A0 1 <br>\n suite\n</p>",
         "Groupé · AIAS : [trois mots](u)\u00A0 1\nsuite"},
        {"<p><strong>Consignes pour\nles élèves</strong>\n</p><p><strong>Durée\n:</strong>\n10\nmin",
         "Consignes pour les élèves\n- Durée : 10 min"},
        {"<li><pre>a  b\n\tc</pre>", "- a  b\n\tc"},
        {"<li>Avant<pre>  a\n    b</pre>après</li>", "- Avant\n  a\n    b\naprès"},
        {"<p>a\f\fb</p>", "a b"},
        // Our own pages keep their spaces and tabs, and the lines of their formulas.
        {"<meta name=generator content=Trevalune><p>a  b\n\tc <br> d\t\n<em>e</em>", "a  b c \n d e"},
        {"<meta name=generator content=Trevalune><h2>Commande\n  institutionnelle</h2>"
         "<p class=\"math-block\">$$\n  x\n$$</p><p><a href=u>un\nlien </a>",
         "## Commande institutionnelle\n\n$$\n  x\n$$\n[un lien ](u)"},
    };
    for (const auto &[page, expected] : cases)
        EXPECT_EQ(ScenarioOfficeReader::html(page), expected);
}
