/*
 * Checks the three-way merge of texts: edits are combined by lines, then by words where lines
 * collide, and the result is `nullopt` when the two sides can't be reconciled.
 */
#include "model/TextMerge.h"

#include "support/Testing.h"

TEST(TextMerge, CombinesEditsByLinesThenByWords)
{
    const struct
    {
        QString base, local, remote;
        // Insertions at the same place are both kept, local first: "" with "A" and "B" gives "AB".
        // A new spelling of the same accent is no edit, so the other side's change wins. Replacing
        // one word in two ways, or deleting a line that the other side edits, has no merge.
        std::optional<QString> merged;
    } cases[] = {
        {"a\nb\nc\n", "A\nb\nc\n", "a\nb\nc\nd\n", "A\nb\nc\nd\n"},
        {"a\nb\n", "a\nx\nb\n", "a\ny\nb\n", "a\nx\ny\nb\n"},
        {"a\nb\n", "a\nx\nb\n", "a\nx\nB\n", "a\nx\nx\nB\n"},
        {"a\nb\nc\n", "a\nx\nb\nc\n", "a\nx\nb\nC\n", "a\nx\nb\nC\n"},
        {"a\nb\nc\n", "é\nb\nc\n", "e\u0301\nb\nC\n", "é\nb\nC\n"},
        {"a\nb\nc\n", "a\nc\n", "a\nx\nb\nc\n", "a\nx\nc\n"},
        {"a\r\nb\r\nc", "A\r\nb\r\nc", "a\r\nB\r\nc", "A\r\nB\r\nc"},
        {"", "A", "B", "AB"},
        {"Le chat dort.", "Le chien dort.", "Le chat dort bien.", "Le chien dort bien."},
        {"un\u00A0deux", "1\u00A0deux", "un\u00A02", "1\u00A02"},
        {"é", "e\u0301", "x", "x"},
        {"Le chat dort.", "Le chien dort.", "Le loup dort.", std::nullopt},
        {"a\nb\nc\n", "a\nc\n", "a\nB\nc\n", std::nullopt},
        {"a\nb\nc\nd\n", "a\nd\n", "a\nb\nx\nc\nd\n", std::nullopt},
    };
    for (const auto &[base, local, remote, merged] : cases)
        EXPECT_EQ(TextMerge::merge(base, local, remote), merged) << qPrintable(local + " | " + remote);
}

TEST(TextMerge, AHugeRewriteStillMergesWithAnEditOutsideIt)
{
    const QString before = QString("a\n").repeated(17'000);
    const QString after = QString("b\n").repeated(17'000);

    // `EXPECT_TRUE` keeps a failure from printing the huge texts.
    EXPECT_TRUE(
        TextMerge::merge("début\n" + before + "fin\n", "début\n" + after + "fin\n", "Début\n" + before + "Fin\n")
        == "Début\n" + after + "Fin\n");
}
