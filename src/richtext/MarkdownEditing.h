#pragma once

#include "richtext/TextRange.h"

#include <QString>

#include <optional>

/// The formatting commands of the Markdown editor, in the order of its toolbar.
enum class MarkdownAction { Bold, Italic, Heading, List, OrderedList, Quote, Link, Math };

/// What the editor's commands do to a text. Each describes one edit and leaves it to the view to apply.
namespace MarkdownEditing {

struct Edit
{
    TextRange range;
    QString replacement;
    TextRange selection; ///< In the text after the edit.
};

struct Formula
{
    QString code;
    bool block = false; ///< Centred on lines of its own, rather than inside a line.

    bool operator==(const Formula &) const = default;
};

/// Commands only ever add marks. `Math` gives nothing: the formula has to be asked for first.
[[nodiscard]] std::optional<Edit> perform(MarkdownAction action, const QString &text, TextRange selection);

/// What Return does in a list: start the next item, or end the list on an empty one. Nothing elsewhere.
[[nodiscard]] std::optional<Edit> continueList(const QString &text, TextRange selection);

/// The range read as a formula, without its dollar signs. Empty when the range lies beyond the text.
[[nodiscard]] Formula selectedFormula(const QString &text, TextRange range);

/// Nothing when the range lies beyond the text.
[[nodiscard]] std::optional<Edit> insertFormula(const Formula &formula, const QString &text, TextRange range);

}
