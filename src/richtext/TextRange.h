#pragma once

#include <QtGlobal>

/// A stretch of a text in UTF-16 units, as text views count. An empty one is a caret.
struct TextRange
{
    qsizetype start = 0;
    qsizetype length = 0;

    [[nodiscard]] qsizetype end() const { return start + length; }

    bool operator==(const TextRange &) const = default;
};
