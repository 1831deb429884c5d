#pragma once

#include "richtext/TextRange.h"

#include <QFuture>
#include <QRegularExpression>
#include <QStringList>

#include <chrono>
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

    /// A search for the faults that touch a part of a text, which can stop and go on: only what precedes a word tells
    /// whether it lies in a formula, so the text is read from its start, and a long one is better read in pieces.
    class Search
    {
    public:
        Search(const SpellChecker &checker, const QString &text, TextRange part);

        /// Reads on for about that long. True once the search is over.
        bool goOn(std::chrono::milliseconds length);
        [[nodiscard]] const QList<TextRange> &faults() const { return m_faults; }

    private:
        std::shared_ptr<Hunspell> m_dictionary;
        TextRange m_part;
        QRegularExpressionMatchIterator m_tokens;
        QList<TextRange> m_faults;
        bool m_over = false;
    };

    /// The likeliest first.
    [[nodiscard]] QStringList suggestions(const QString &word) const;

private:
    [[nodiscard]] static SpellChecker read(const QString &language);

    std::shared_ptr<Hunspell> m_dictionary;
};
