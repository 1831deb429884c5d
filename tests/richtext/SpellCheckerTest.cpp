#include "richtext/SpellChecker.h"

#include "support/Testing.h"

namespace {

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
    EXPECT_EQ(faultsOf("fote $a zzq$ fotte et fautte", TextRange{8, 7}), QStringList{"fotte"});
}

TEST(SpellChecker, SuggestsCorrectionsAndIsSilentWithoutADictionary)
{
    EXPECT_TRUE(SpellChecker::french().result().suggestions("élèvve").contains("élève"));
    EXPECT_TRUE(SpellChecker().misspellings("fote", {0, 4}).isEmpty());
}

TEST(SpellChecker, ReadsALongTextInPiecesToTheSameFaults)
{
    const QString text = "fote " + QString("mot $zzq$ ").repeated(100'000) + "fotte $zzq$";
    const TextRange end{text.size() - 11, 5};
    SpellChecker::Search search(SpellChecker::french().result(), text, end);
    int pieces = 1;
    while (!search.goOn(std::chrono::milliseconds(1)))
        ++pieces;
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(search.faults(), QList<TextRange>{end});
    EXPECT_EQ(faultsOf(text, end), QStringList{"fotte"});
}
