/*
 * Feeds the document reader with real office files and with small documents built in memory, then
 * checks the extracted text or the exact refusal. The in-memory cases go through the function that
 * takes bytes and a name, whose extension selects the format. The last test goes through the
 * asynchronous reading of a path, which adds the checks on the file itself and cancellation.
 */
#include "assistant/attachments/AssistantDocumentReader.h"

#include "core/Files.h"
#include "interchange/package/ZipWriter.h"
#include "support/Awaiting.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <sys/stat.h>

using AssistantDocumentReader::document;
using AssistantDocumentReader::maximumBytes;
using AssistantDocumentReader::maximumCharacters;

namespace {

// Follows the quoted file name directly, as part of the sentence, so it has no colon, unlike most
// of the other reasons.
constexpr auto noText = "ne contient pas de texte lisible. Un PDF numérisé doit d’abord être converti en texte.";

QByteArray fixture(const QString &name)
{
    return Files::read(FIXTURES "/" + name);
}

// The body is inserted as it is, so a case can pass broken XML. The prologue goes before the root
// element, where a document type declaration belongs.
QByteArray wordFile(const QByteArray &body, const QByteArray &prologue = {})
{
    return ZipWriter::archive({{"word/document.xml", prologue + "<w:document>" + body + "</w:document>"}});
}

// The smallest workbook that can be followed from end to end: the sheet names a relationship,
// which names the part holding the rows. Only the first heading varies, and it decides whether the
// sheet is recognised as a scenario.
QByteArray workbook(const QByteArray &header)
{
    const auto row = [](const QByteArray &first, const QByteArray &second) {
        const auto cell = [](const QByteArray &text) { return "<c t='inlineStr'><is><t>" + text + "</t></is></c>"; };
        return "<row>" + cell(first) + cell(second) + "</row>";
    };
    return ZipWriter::archive({
        {"xl/workbook.xml", "<workbook><sheets><sheet name='A' r:id='a'/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<r><Relationship Id='a' Type='/worksheet' Target='a.xml'/></r>"},
        {"xl/a.xml",
         "<worksheet><sheetData>" + row(header, "N° de séance") + row("Éveil", "5") + "</sheetData></worksheet>"},
    });
}

}

TEST(AssistantDocumentReader, ReadsWhatAnOfficeSuiteWrites)
{
    for (const char *name : {"cours.pdf", "cours.docx", "cours.rtf", "cours.pptx"}) {
        const QString text = document(fixture(name), name).text;
        // Exactly one occurrence is required, so a passage read twice fails just like one that is
        // missing.
        for (const char *words : {"Le cycle de l’eau", "Les élèves observent l’évaporation à 100 °C",
                                  "Œuvre, cœur, garçon, 5 € et π", "Encadré à retenir", "Deuxième page"})
            EXPECT_EQ(text.count(words), 1) << name << " : " << words << '\n' << qPrintable(text);
        EXPECT_FALSE(text.contains('\r') || text.contains('\t') || text.contains("Liberation")) << qPrintable(text);
    }
}

TEST(AssistantDocumentReader, ExtractsTheTextOfEachFormat)
{
    const auto slide = [](const QByteArray &text) { return "<p:sld><a:p><a:t>" + text + "</a:t></a:p></p:sld>"; };
    // The same text box appears in both the choice and its fallback. It must come out once, after
    // the paragraph that holds it. Where the choice is empty, the fallback is read instead.
    const QByteArray box = "<w:txbxContent><w:p><w:t>boîte</w:t></w:p></w:txbxContent>";
    // In plain text, lines are trimmed and a run of empty lines shrinks to one, but the double
    // space inside a line stays. The UTF-16 case gives its length because the literal contains a
    // zero byte. Slides follow their number and not their place in the archive, and are then
    // renumbered: 1, 2 and 10 become 1, 2 and 3.
    const std::tuple<const char *, QByteArray, const char *> cases[] = {
        {"NOTES.TXT", " a \t\r\n\n \n\nb  c \n", "a\n\nb  c"},
        {"sans extension", QByteArray("\xFF\xFE\xE9\0", 4), "é"},
        {"a.html",
         "<!DOCTYPE html><title>t</title><h1>Été</h1><script>x()</script>a<br>b &amp; c<!-- d -->"
         "<table><tr><td>a</td><td>b</td></tr></table><template><p>e</p></template>",
         "Été\na\nb & ca\tb"},
        {"a.docx",
         wordFile("<w:p><w:t>a</w:t><w:tab/><w:delText>b</w:delText><w:t>c</w:t><w:br/><w:t>d</w:t></w:p>"
                  "<w:p><w:pPr><w:tabs><w:tab w:pos='9'/></w:tabs></w:pPr><w:t>avant</w:t><mc:AlternateContent>"
                  "<mc:Choice>"
                  + box + "</mc:Choice><mc:Fallback>" + box
                  + "</mc:Fallback></mc:AlternateContent><w:t> après </w:t><mc:AlternateContent><mc:Choice/>"
                    "<mc:Fallback><w:t>🙂</w:t></mc:Fallback></mc:AlternateContent></w:p>"),
         "a\tc\nd\navant après 🙂\nboîte"},
        {"a.pptx",
         ZipWriter::archive({{"ppt/slides/slide10.xml", slide("c")},
                             {"ppt/slides/slide2.xml", slide("b")},
                             {"ppt/slides/_rels/slide1.xml.rels", "?"},
                             {"ppt/slides/slide1.xml", slide("a")}}),
         "Diapositive 1\na\n\nDiapositive 2\nb\n\nDiapositive 3\nc"},
        {"a.xlsx", workbook("Titre de la séance"), "Titre de la séance\tN° de séance\nÉveil\t5"},
        {"codes.rtf",
         R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset161 Grec;}{\f2\fcharset128 J;}{\f3\fcharset77 M;}})"
         R"(\'e9\'9c{\f1\'e1}\'e0{\f2\'82\'a0}{\f3\'8e} \u8364?{\uc2\u960\'3f\'3fx}\uc0\u-10179\u-8638})",
         "éœαàあé €πx🙂"},
        {"structure.rtf",
         R"({\rtf1{\*\generator g}{\info{\title t}}a\tab\{b\}\\\par{\pict\bin2 }}}l\rquote{\b eau}\line)"
         R"({\field{\*\fldinst HYPERLINK "u"}{\fldrslt lien}}\cell c\cell\row})",
         "a\t{b}\\\nl’eau\nlien\tc"},
    };
    for (const auto &[name, bytes, text] : cases)
        EXPECT_EQ(document(bytes, name).text, text) << name;
    // Half of a surrogate pair on its own must not reach the text, which would then be invalid
    // UTF-16.
    EXPECT_TRUE(document(R"({\rtf1 a\u-10179?b})", "a.rtf").text.isValidUtf16());
}

TEST(AssistantDocumentReader, NamesTheFileThatItRefuses)
{
    // A sound archive without any Word or PowerPoint part, so what is refused is the content and
    // not the container.
    const QByteArray otherArchive = ZipWriter::archive({{"a", "b"}});
    // The last case is balanced, with 5001 braces opened and 5001 closed, so its depth alone gets
    // it refused. The one before announces 99 binary bytes, more than remain.
    const std::tuple<QString, QByteArray, const char *> cases[] = {
        {"a.txt", " \n\t", noText},
        {"a.pdf", fixture("sans-texte.pdf"), noText},
        {"a.pdf", QByteArray(maximumBytes + 1, 'a'), "dépasse 25 Mo."},
        {"a.pdf", fixture("verrouille.pdf"), ": PDF protégé par un mot de passe."},
        {"a.pdf", fixture("cours.pdf").first(900), ": PDF illisible."},
        {"a.pdf", "", ": PDF illisible."},
        {"a.pdf", fixture("page-repetee.pdf"), ": PDF de plus de 10 000 pages, trop long pour être joint."},
        {"a.png", "\x89PNG", ": Le fichier texte doit être encodé en UTF-8 ou UTF-16."},
        {"a.docx", fixture("cours.docx").chopped(40), ": Archive Office invalide, corrompue ou non prise en charge."},
        {"a.docx", otherArchive, ": Ce fichier n’est pas un document Word .docx reconnu."},
        {"a.docx", wordFile("<w:p>"), ": Le document contient un fichier XML invalide."},
        {"a.docx", wordFile("", "<!doctype a>"), ": Les déclarations d’entités XML ne sont pas acceptées."},
        {"a.pptx", otherArchive, ": Ce fichier n’est pas une présentation PowerPoint .pptx reconnue."},
        {"a.pptx", ZipWriter::archive({{"ppt/slides/slide1.xml", "<!DOCTYPE a><a/>"}}),
         ": Les déclarations d’entités XML ne sont pas acceptées."},
        {"a.xlsx", workbook("Élève"), ": Aucune feuille ne contient les colonnes d’un scénario Trevalune."},
        {"a.htm", "<!DOCTYPE html PUBLIC 'x'><p>a",
         ": Ce document HTML contient des déclarations non prises en charge."},
        {"a.rtf", "bonjour", ": Document RTF illisible."},
        {"a.rtf", fixture("cours.rtf").first(900), ": Document RTF illisible."},
        {"a.rtf", R"({\rtf1 a\bin99 })", ": Document RTF illisible."},
        {"a.rtf", R"({\rtf1 a)" + QByteArray(5000, '{') + QByteArray(5001, '}'), ": Document RTF illisible."},
    };
    for (const auto &[name, bytes, reason] : cases)
        EXPECT_EQ(errorOf([&] { return document(bytes, name); }), "« " + name + " » " + reason);
}

TEST(AssistantDocumentReader, CutsALongTextBetweenTwoCharacters)
{
    // Each "é" takes two code points and three bytes but counts as one character, so this text is
    // exactly at the limit. One more letter is cut, and the accent of the last character is kept.
    const QByteArray longest = QByteArray("e\u0301").repeated(maximumCharacters);
    for (const QByteArray &more : {QByteArray(), QByteArray("x")}) {
        const AssistantDocument read = document(longest + more, "a.md");
        // A plain truth check keeps a failure from printing both of these very long texts.
        EXPECT_TRUE(read.text.toUtf8() == longest);
        EXPECT_EQ(read.truncated, !more.isEmpty());
    }
    // The file is exactly as large as allowed, so it is read. Its "b" lies far beyond the
    // character limit, so the text is marked as cut even though only spaces come before it.
    EXPECT_TRUE(document('a' + QByteArray(maximumBytes - 2, ' ') + 'b', "a.txt").truncated);
}

TEST(AssistantDocumentReader, ReadsOnlyRegularFilesAndLetsTheEventLoopRun)
{
    const ScratchFolder folder;
    auto reading = AssistantDocumentReader::read(folder.write("été.txt", QByteArray(maximumBytes, 'a')));
    // Not ready yet: the call returns before the file has been read, leaving the event loop free.
    EXPECT_FALSE(reading.isReady());
    EXPECT_EQ(resultOf(std::move(reading)).name, "été.txt");
    EXPECT_TRUE(resultOf(AssistantDocumentReader::read(FIXTURES "/cours.pdf")).text.startsWith("Le cycle de l’eau"));

    // One byte above the size that was accepted just before.
    QFile::resize(folder.path("été.txt"), maximumBytes + 1);
    EXPECT_EQ(failureOf(AssistantDocumentReader::read(folder.path("été.txt"))), "« été.txt » dépasse 25 Mo.");
    // Opening a pipe that has no writer would normally block, and /dev/zero has no end, so both
    // must be refused for what they are, without waiting for their content.
    ASSERT_EQ(mkfifo(qPrintable(folder.path("tube")), 0600), 0);
    for (const QString &path : {folder.path("tube"), folder.path(), QString("/dev/zero")})
        EXPECT_TRUE(failureOf(AssistantDocumentReader::read(path)).endsWith("ce n’est pas un fichier ordinaire."));

    const std::stop_source stop;
    stop.request_stop();
    // The file does not exist, yet the answer is the cancellation: a stop requested beforehand
    // wins over the error that reading would give.
    EXPECT_EQ(failureOf(AssistantDocumentReader::read(folder.path("absent"), stop.get_token())), "cancelled");
}
