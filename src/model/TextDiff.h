#pragma once

#include <QList>

/// The differences between two lists of tokens, each token given as a number that equal tokens share.
namespace TextDiff {

/// The base tokens from `start` up to `end` give way to the side's tokens from `sideStart` up to `sideEnd`.
struct Hunk
{
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype sideStart = 0;
    qsizetype sideEnd = 0;

    [[nodiscard]] bool isInsertion() const { return start == end; }
};

/// A shortest set of changes from `base` to `side`, in order, at least one unchanged token apart.
/// Lists that differ in tens of thousands of places give one hunk over all that differs.
[[nodiscard]] QList<Hunk> hunks(const QList<int> &base, const QList<int> &side);

}
