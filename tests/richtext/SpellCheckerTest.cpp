/*
 * Checks that spelling faults are found in prose and not in code, formulas or addresses, for a
 * whole text or a part of it. A part is judged by what comes before it, since an earlier dollar
 * can make it a formula. Search does the same work in timed pieces, and can restart from places
 * that an earlier search left in Restarts; either way its faults must equal those of
 * misspellings().
 */
#include "richtext/SpellChecker.h"

#include "support/Testing.h"

namespace {

// Without a part the whole text is checked. The ranges found become words, which makes the cases
// readable.
QStringList faultsOf(const QString &text, std::optional<TextRange> part = {})
{
    QStringList words;
    for (const TextRange word :
         SpellChecker::french().result().misspellings(text, part.value_or(TextRange{0, text.size()})))
        words.append(text.sliced(word.start, word.length));
    return words;
}

}

TEST(SpellChecker, FindsFaultsInProseOnly)
{
    // Accents may be composed or separate, and apostrophes straight or curly. A fault includes its
    // elided article, as in "l’élèvve". The label of a link is checked but not its address, a
    // formula that never closes hides what follows it, and capitals or digits exempt a word.
    const std::pair<QString, QStringList> cases[] = {
        {"L’élève **réfléchit** jusqu'à l'œuvre, peut-être\u00A0: dit-il.", {}},
        {"e\u0301le\u0300ve", {}},
        {"## Un exercisse\n- l’élèvve *travail*", {"exercisse", "l’élèvve"}},
        {"`pritnf` et $\\frac{abz}{dx}$ puis $$zzq$$ fote", {"fote"}},
        {"fote\n$$\nqqz \\$ zzq\n$$\nfotte", {"fote", "fotte"}},
        {"fote\n $$\nqqz", {"fote"}},
        {"[lienn](https://exmple.org/zzq) zzq@exmple.org www.zzq.fr", {"lienn"}},
        {"Un QCMZ en 6ezq", {}},
    };
    for (const auto &[text, faults] : cases)
        EXPECT_EQ(faultsOf(text), faults) << text.toStdString();
}

TEST(SpellChecker, ChecksAPartInTheLightOfWhatPrecedesIt)
{
    // The part runs from 8 to 15. It starts inside the formula opened at 5, so zzq is skipped, and
    // it ends inside fotte, at 13 to 18, which is still reported whole; fautte lies beyond.
    EXPECT_EQ(faultsOf("fote $a zzq$ fotte et fautte", TextRange{8, 7}), QStringList{"fotte"});
}

TEST(SpellChecker, SuggestsCorrectionsAndIsSilentWithoutADictionary)
{
    EXPECT_TRUE(SpellChecker::french().result().suggestions("élèvve").contains("élève"));
    // A default-constructed checker has no dictionary and finds no fault at all.
    EXPECT_TRUE(SpellChecker().misspellings("fote", {0, 4}).isEmpty());
}

TEST(SpellChecker, ReadsALongTextInPiecesToTheSameFaults)
{
    const QString text = "fote " + QString("mot $zzq$ ").repeated(100'000) + "fotte $zzq$";
    // The ending "fotte $zzq$" is 11 characters long and its word 5. The part is that word alone,
    // yet the million characters before it must be read to know that it is prose.
    const TextRange end{text.size() - 11, 5};
    SpellChecker::Search search(SpellChecker::french().result(), text, end);
    // Starts at 1 for the call that finishes and returns true, which the loop body does not count.
    int pieces = 1;
    while (!search.goOn(std::chrono::milliseconds(1)))
        ++pieces;
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(search.faults(), QList<TextRange>{end});
    EXPECT_EQ(faultsOf(text, end), QStringList{"fotte"});
}

/// A search that starts again where an earlier one found a place to, finds what a search from the start finds, after
/// edits that open or close a formula before or after that place.
TEST(SpellChecker, StartsAgainWhereTheTextBeforeIsToldAndFindsTheSameFaults)
{
    const QString formulas = "Une fote et $a zzq$ puis du texte ordinaire pour allonger la ligne de prose.\n";
    const QString prose = "Une fote puis du texte ordinaire pour allonger la ligne de prose.\n";
    const QString start =
        formulas.repeated(60) + "Un prix de $$ sans fin, fotte\n" + prose.repeated(120) + "fautte finale.";
    const std::pair<qsizetype, QString> edits[] = {
        {start.size() * 2 / 3, "$$"}, // closes, far on, the "$$" left open
        {start.size() / 3, "$$"},     // closes it nearer
        {start.size() / 2, "\n"},     // a line start that no earlier search found
        {start.size() - 20, "$"},     // opens an inline formula
        {0, "$$\n"},                  // a fence at the very start
        {start.size() / 3, "zzq "},   // a new fault
    };
    const SpellChecker checker = SpellChecker::french().result();
    for (const auto &[position, inserted] : edits) {
        // Made anew for each edit, as the places it holds belong to the unedited text.
        SpellChecker::Restarts restarts;
        SpellChecker::Search whole(checker, start, {0, start.size()}, &restarts);
        while (!whole.goOn(std::chrono::milliseconds::max())) {
        }
        // Without a place to restart from, the searches below would begin at 0 and prove nothing
        // about restarting.
        ASSERT_GT(restarts.before(start.size()), 0);
        const QString edited = QString(start).insert(position, inserted);
        // Must come before the next search, since places beyond the edit were found in a text that
        // has changed.
        restarts.edited(position);
        for (const qsizetype from : {qsizetype(0), edited.size() / 3, edited.size() / 2, edited.size() - 100}) {
            const TextRange part{from, 100};
            // The four searches share the same places, so a later one may start from what an
            // earlier one noted. The expected faults come from a check that is given none.
            SpellChecker::Search again(checker, edited, part, &restarts);
            while (!again.goOn(std::chrono::milliseconds::max())) {
            }
            EXPECT_EQ(again.faults(), checker.misspellings(edited, part))
                << "after " << inserted.toStdString() << " at " << position << ", from " << from;
        }
    }
}
