#include "model/TextDiff.h"

#include <algorithm>
#include <optional>
#include <vector>

using TextDiff::Hunk;

namespace {

/// The search takes one bit per diagonal and distance, and time that grows with the square of the distance,
/// so this bounds each side to 64 MB and about two seconds.
constexpr qsizetype maximumDistance = 32'000;

enum class Step : bool { Removal, Insertion };

/// How many tokens are equal from `x` in the base and `y` in the side.
qsizetype equalRun(const QList<int> &base, qsizetype x, const QList<int> &side, qsizetype y)
{
    qsizetype length = 0;
    while (x + length < base.size() && y + length < side.size() && base[x + length] == side[y + length])
        ++length;
    return length;
}

/// Walks the recorded choices back from the diagonal on which the search ended.
std::vector<Step> stepsTo(qsizetype diagonal, const std::vector<std::vector<bool>> &insertions)
{
    std::vector<Step> steps;
    for (qsizetype distance = std::ssize(insertions) - 1; distance > 0; --distance) {
        const bool inserted = insertions[distance][(diagonal + distance) / 2];
        steps.push_back(Step(inserted));
        diagonal += inserted ? 1 : -1;
    }
    std::ranges::reverse(steps);
    return steps;
}

/// Myers' greedy search along the diagonals x − y. Keeping only each choice, and not how far it
/// reached, takes far less memory; the positions are found again by replaying the steps.
std::optional<std::vector<Step>> shortestScript(const QList<int> &base, const QList<int> &side)
{
    const qsizetype limit = std::min(base.size() + side.size(), maximumDistance);
    std::vector<qsizetype> storage(2 * limit + 3);
    qsizetype *furthest = storage.data() + limit + 1;
    std::vector<std::vector<bool>> insertions;
    for (qsizetype distance = 0; distance <= limit; ++distance) {
        std::vector<bool> &choices = insertions.emplace_back(distance + 1);
        for (qsizetype diagonal = -distance; diagonal <= distance; diagonal += 2) {
            const bool inserts =
                diagonal == -distance || (diagonal != distance && furthest[diagonal - 1] < furthest[diagonal + 1]);
            choices[(diagonal + distance) / 2] = inserts;
            qsizetype x = inserts ? furthest[diagonal + 1] : furthest[diagonal - 1] + 1;
            x += equalRun(base, x, side, x - diagonal);
            furthest[diagonal] = x;
            if (x >= base.size() && x - diagonal >= side.size())
                return stepsTo(diagonal, insertions);
        }
    }
    return std::nullopt;
}

Hunk wholeDifference(const QList<int> &base, const QList<int> &side)
{
    const qsizetype start = equalRun(base, 0, side, 0);
    Hunk hunk{start, base.size(), start, side.size()};
    while (hunk.end > start && hunk.sideEnd > start && base[hunk.end - 1] == side[hunk.sideEnd - 1]) {
        --hunk.end;
        --hunk.sideEnd;
    }
    return hunk;
}

}

QList<Hunk> TextDiff::hunks(const QList<int> &base, const QList<int> &side)
{
    const std::optional<std::vector<Step>> script = shortestScript(base, side);
    if (!script)
        return {wholeDifference(base, side)};

    QList<Hunk> hunks;
    qsizetype x = 0;
    qsizetype y = 0;
    for (const Step step : *script) {
        const qsizetype unchanged = equalRun(base, x, side, y);
        x += unchanged;
        y += unchanged;
        if (unchanged > 0 || hunks.isEmpty())
            hunks.append({x, x, y, y});
        if (step == Step::Insertion)
            hunks.last().sideEnd = ++y;
        else
            hunks.last().end = ++x;
    }
    return hunks;
}
