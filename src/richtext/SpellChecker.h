#pragma once

#include "richtext/TextRange.h"

#include <QFuture>
#include <QStringList>

#include <memory>

class Hunspell;

/// Finds the misspelt words of a Markdown text. Copies share one dictionary, for use on one thread at a time.
class SpellChecker
{
public:
    /// The system's French dictionary. Reading it takes a while, so the first call starts that in the background.
    [[nodiscard]] static QFuture<SpellChecker> french();

    /// A checker without a dictionary, which finds no fault.
    SpellChecker() = default;

    /// The faults that touch `part` of the text. Code, formulas, addresses, acronyms and words with digits
    /// are not prose, and are left alone.
    [[nodiscard]] QList<TextRange> misspellings(const QString &text, TextRange part) const;

    /// The likeliest first.
    [[nodiscard]] QStringList suggestions(const QString &word) const;

private:
    [[nodiscard]] static SpellChecker read(const QString &language);

    std::shared_ptr<Hunspell> m_dictionary;
};
