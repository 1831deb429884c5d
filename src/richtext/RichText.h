#pragma once

#include <QStringList>

#include <optional>
#include <variant>

/// The small Markdown dialect of long text fields, with LaTeX formulas between dollar signs.
/// Its grammar and its HTML are also those of exported files.
namespace RichText {

struct Paragraph
{
    QStringList lines; ///< As typed, leading spaces included.

    bool operator==(const Paragraph &) const = default;
};

struct Heading
{
    int level = 2; ///< 2, 3 or 4.
    QString text;

    bool operator==(const Heading &) const = default;
};

/// Always flat: indentation does not nest.
struct List
{
    bool ordered = false;
    QStringList items;

    bool operator==(const List &) const = default;
};

/// One quoted line.
struct Quote
{
    QString text;

    bool operator==(const Quote &) const = default;
};

/// A formula between two "$$" lines.
struct Math
{
    QString formula;
    bool closed = true; ///< False when the text ends before the second "$$".

    bool operator==(const Math &) const = default;
};

using Block = std::variant<Paragraph, Heading, List, Quote, Math>;

/// A run of one line in one style. The text of a formula comes without its dollar signs.
struct Span
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool code = false;
    bool math = false;
    std::optional<QString> link;

    bool operator==(const Span &) const = default;
};

[[nodiscard]] QList<Block> blocks(const QString &text);

/// The text cut at blank lines, outside formulas: the pieces, one after the other, are the text, and their blocks are
/// the text's. So a preview that follows the typing needs to read anew only the piece that changed.
[[nodiscard]] QStringList sections(const QString &text);

/// An HTML fragment for a whole field. Formulas stay as typed, for the page's typesetter.
[[nodiscard]] QString html(const QString &text);

/// The HTML of one line.
[[nodiscard]] QString inlineHtml(const QString &line);

/// The styled runs of one line, formulas apart.
[[nodiscard]] QList<Span> spans(const QString &line);

/// The styled runs of one line for a view that cannot typeset: formulas stay plain text, and only
/// well-formed addresses are links.
[[nodiscard]] QList<Span> attributed(const QString &line);

/// Whether the text needs the typesetter at all.
[[nodiscard]] bool containsMath(const QString &text);

}
