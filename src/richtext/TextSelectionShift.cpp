/*
 * Carries a range over to an edited text by finding the one stretch that changed and moving each
 * end on its own.
 */
#include "richtext/TextSelectionShift.h"

#include <algorithm>

TextRange TextSelectionShift::adjusted(TextRange range, const QString &from, const QString &to)
{
    const qsizetype prefix = std::ranges::mismatch(from, to).in1 - from.begin();
    // Stopping at the prefix keeps both from overlapping: "aa" to "aaa" gives 2 and 0.
    const qsizetype suffix =
        std::mismatch(from.rbegin(), from.rend() - prefix, to.rbegin(), to.rend() - prefix).first - from.rbegin();

    const auto shifted = [&](qsizetype position) {
        if (position <= prefix)
            return position;
        if (position < from.size() - suffix)
            return to.size() - suffix;
        return std::min(position + to.size() - from.size(), to.size());
    };
    const qsizetype start = shifted(range.start);
    return {start, std::max<qsizetype>(shifted(range.end()) - start, 0)};
}
