#include "model/SearchWords.h"

#include "core/Unicode.h"

#include <algorithm>

namespace {

/// One or two letters occur inside nearly every text, so they must stand as a word of their own.
bool holdsWord(const QString &text, const QString &word)
{
    static const QRegularExpression shortWord = Unicode::pattern(R"(\A\p{L}{1,2}\z)");
    static const QRegularExpression separator = Unicode::pattern(R"([^\p{L}\p{N}]+)");
    return shortWord.match(word).hasMatch() ? text.split(separator).contains(word) : text.contains(word);
}

}

SearchWords::SearchWords(const QString &search)
    : m_words(folded(search).simplified().split(' ', Qt::SkipEmptyParts))
{
}

QString SearchWords::folded(const QString &text)
{
    return Unicode::folded(text).replace(u'’', u'\'');
}

bool SearchWords::allIn(const QString &text) const
{
    return std::ranges::all_of(m_words, [&](const QString &word) { return holdsWord(text, word); });
}
