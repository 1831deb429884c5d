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

    class Search;

    /// Places from which a search can read a text instead of its start: starts of lines that no formula, code or
    /// address crosses, as earlier searches of that text found them. Each keeps how far the text had to be read to
    /// tell what lies before it, so that an edit further on leaves it in place.
    class Restarts
    {
    public:
        /// The latest at or before that position, or the text's start.
        [[nodiscard]] qsizetype before(qsizetype position) const;
        /// The text changed from that position on.
        void edited(qsizetype position);

    private:
        friend class SpellChecker::Search;
        struct Restart
        {
            qsizetype position = 0;
            qsizetype reach = 0; ///< Nothing from here on told what precedes the position.
        };
        [[nodiscard]] Restart restartBefore(qsizetype position) const;
        void add(qsizetype position, qsizetype reach);

        QList<Restart> m_restarts; ///< In the order of their positions.
    };

    /// A search for the faults that touch a part of a text, which can stop and go on: only what precedes a word tells
    /// whether it lies in a formula, so the text is read from its start, or from the last restart before the part
    /// (which the search adds to as it reads), and a long one is better read in pieces.
    class Search
    {
    public:
        Search(const SpellChecker &checker, const QString &text, TextRange part, Restarts *restarts = nullptr);

        /// Reads on for about that long. True once the search is over.
        bool goOn(std::chrono::milliseconds length);
        [[nodiscard]] const QList<TextRange> &faults() const { return m_faults; }

    private:
        void readBetweenTokens(qsizetype from, qsizetype to);
        [[nodiscard]] qsizetype reachOfRestart(qsizetype position);

        std::shared_ptr<Hunspell> m_dictionary;
        QString m_text;
        TextRange m_part;
        Restarts *m_restarts;
        QRegularExpressionMatchIterator m_tokens;
        QList<TextRange> m_faults;
        bool m_over = false;
        qsizetype m_read = 0;        ///< The end of the last token.
        qsizetype m_lastRestart = 0; ///< Where the search began, or the last restart that it added.
        bool m_openPair = false;     ///< The last "$" read is the second of a "$$" that no token took.
        qsizetype m_nextDollar = -1; ///< The first "$" from the last restart that an open pair reached.
    };

    /// The likeliest first.
    [[nodiscard]] QStringList suggestions(const QString &word) const;

private:
    [[nodiscard]] static SpellChecker read(const QString &language);

    std::shared_ptr<Hunspell> m_dictionary;
};
