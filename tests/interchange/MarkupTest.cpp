/*
 * Checks the parsing layer beneath the importers: SafeMarkup::xml(), which refuses what is
 * malformed, SafeMarkup::html(), which repairs it, and Xml::escaped() for writing. Helpers
 * generate input of a chosen depth or number of attributes to reach the limits from both sides.
 * Refusals are compared by message, through errorOf(), which gives an empty text when parsing
 * succeeds.
 */
#include "interchange/ScenarioImporter.h"
#include "interchange/package/SafeMarkup.h"
#include "interchange/package/Xml.h"
#include "support/Testing.h"

#include <QStringEncoder>

namespace {

QStringList texts(const QList<XmlNode> &nodes)
{
    QStringList found;
    for (const XmlNode &node : nodes)
        found.append(node.text());
    return found;
}

QByteArray nested(int depth)
{
    return QByteArray("<div>").repeated(depth) + QByteArray("</div>").repeated(depth);
}

// Each value holds a ">", so a count that ended the tag at the first one would miss the remaining
// attributes.
QByteArray withAttributes(int count)
{
    QByteArray tag = "<p";
    for (int index = 0; index < count; ++index)
        tag += " a" + QByteArray::number(index) + "='> x'";
    return tag + "/>";
}

// QStringEncoder writes no byte order mark unless told to, so the parser has to recognise the
// encoding from the bytes.
QByteArray utf16WithoutMark(const QString &text)
{
    return QStringEncoder(QStringEncoder::Utf16LE).encode(text);
}

}

TEST(SafeMarkup, FindsElementsByLocalNameAndKeepsWhiteSpace)
{
    // A small element is walked, a large one searched by name.
    for (const QByteArray &padding : {QByteArray(), QByteArray("<pad/>").repeated(40)}) {
        const XmlNode document =
            SafeMarkup::xml(R"(<w:a xmlns:w="u" xmlns:id="v" w:id="1&amp;"><w:t>x<t>y</t></w:t><!-- c -->
<b><t> </t></b>)" + padding + "<t><![CDATA[<z>]]></t></w:a>");
        const XmlNode root = document.children(u"a").first();
        // The namespace declaration xmlns:id ends in the same name and must not be taken for the
        // attribute.
        EXPECT_EQ(root.attribute(u"id"), "1&");
        // children() sees one level, descendants() also the "y" inside "xy", and outermost() skips
        // a match that lies within another. The root is not its own descendant, hence the false
        // result for "a".
        EXPECT_EQ(texts(root.children(u"t")), (QStringList{"xy", "<z>"}));
        EXPECT_EQ(texts(root.descendants(u"t")), (QStringList{"xy", "y", " ", "<z>"}));
        EXPECT_EQ(texts(root.outermost(u"t")), (QStringList{"xy", " ", "<z>"}));
        EXPECT_EQ(root.firstDescendant(u"t")->text(), "xy");
        EXPECT_FALSE(root.firstDescendant(u"a"));
    }
}

TEST(SafeMarkup, RefusesDeclarationsAndMalformedXml)
{
    const QString declarations = "Les déclarations d’entités XML ne sont pas acceptées.";
    const QString invalid = "Le document contient un fichier XML invalide.";
    // A document type is refused even inside a comment and in lower case. The depth limit itself
    // still passes and one level more fails. Two thousand words in a comment do not count as
    // attributes, whereas 2000 real ones are too many. U+4E3C is stored as the bytes 3C 4E, and 3C
    // alone would be "<".
    const std::pair<QByteArray, QString> cases[] = {
        {"<a><!-- <!doctype --></a>", declarations},
        {utf16WithoutMark(R"(<?xml version="1.0"?><!DOCTYPE a [<!ENTITY x "y">]><a>&x;</a>)"), declarations},
        {"", invalid},
        {"<a><b>", invalid},
        {"<a/><a/>", invalid},
        {"<a>&x;</a>", invalid},
        {"<a>\xE9</a>", ScenarioImporter::encodingRefused},
        // The parser would read the rest as UTF-7, in which this is a document type.
        {R"(<?xml version="1.0" encoding="UTF-7"?>+ADw-!DOCTYPE a+AD4-<a/>)", ScenarioImporter::encodingRefused},
        {R"(<?xml version="1.0" encoding="utf-8"?><a/>)", ""},
        {utf16WithoutMark(R"(<?xml version="1.0" encoding="UTF-16"?><a/>)"), ""},
        {nested(XmlTree::maximumDepth), ""},
        {nested(XmlTree::maximumDepth + 1), invalid},
        {"<!--" + QByteArray(" word").repeated(2000) + "-->" + withAttributes(900), ""},
        {withAttributes(2000), invalid},
        // One byte of this letter is that of "<".
        {utf16WithoutMark(QString(withAttributes(2000)).replace('a', u'\u4E3C')), invalid},
    };
    for (const auto &[bytes, message] : cases)
        EXPECT_EQ(errorOf([&] { return SafeMarkup::xml(bytes); }), message) << bytes.left(40).data();
}

TEST(SafeMarkup, RepairsAPageAndIgnoresTheEncodingThatItClaims)
{
    // The page is UTF-8 whatever its meta element says, or "été" would come out garbled. The tags
    // within the script are text, and the second p closes the first, which makes them siblings.
    const XmlNode page =
        SafeMarkup::html("<!DocType  HTML ><meta charset=latin1><script>a = '</p><p>'</script><P>été&nbsp;<p hidden>b");
    EXPECT_EQ(texts(page.firstDescendant(u"body")->children(u"p")), (QStringList{"été\u00A0", "b"}));
}

TEST(SafeMarkup, TakesALongTextAfterALessThanSignForNoTag)
{
    // After "a<b" the 5000 words look like attributes of a tag, far above the number that gets a
    // page refused. The plain comparison keeps a failure from printing 20000 characters.
    const QString words = QString(" été").repeated(5000);
    EXPECT_TRUE(SafeMarkup::html("<script>a<b" + words + "</script><p>" + words).firstDescendant(u"p")->text()
                == words);
}

TEST(SafeMarkup, RefusesOldDoctypesAndEndlessMarkup)
{
    EXPECT_EQ(errorOf([] { return SafeMarkup::html(R"(<!DOCTYPE html PUBLIC "-//W3C//DTD HTML 4.01//EN"><p>)"); }),
              "Ce document HTML contient des déclarations non prises en charge.");
    // The variants put a "<" into the values or remove the space between attributes, so neither
    // form may escape the count.
    for (const QByteArray &page : {nested(100'000), withAttributes(2000), withAttributes(2000).replace("> x", "<"),
                                   withAttributes(2000).replace("' a", "'a")})
        EXPECT_EQ(errorOf([&] { return SafeMarkup::html(page); }), "Ce document HTML est trop complexe pour être lu.");
}

TEST(Xml, DropsWhatNoXmlFileMayHold)
{
    // The only valid pair is D83D DE00, the emoji. The low surrogate before it, the doubled high
    // one and the one at the end are dropped. The length is passed explicitly because one of the
    // units is zero.
    const char16_t units[] = {'<',    '&',    '"',    '\'',   '>',    0,      0x0B,  '\t',
                              0xFFFE, 0xFFFF, 0xDE00, 0xD83D, 0xD83D, 0xDE00, 0xD83D};
    EXPECT_EQ(Xml::escaped(QStringView(units, std::size(units))), "&lt;&amp;&quot;'&gt;\t😀");
}
