#include "richtext/SpellChecker.h"

#include "core/Unicode.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QtConcurrentRun>

#include <hunspell.hxx>

namespace {

/// Matches words, in group 1, and whatever hides words from the check.
const QRegularExpression &tokens()
{
    static const QRegularExpression pattern = Unicode::pattern(
        QStringList{
            R"(^\h*\$\$\h*$[\s\S]*?(?:^\h*\$\$\h*$|\z))", // a formula between fences, even while it is left open
            R"(\$\$[^$]+?\$\$|\$[^$\n]+?\$)",
            R"(`[^`\n]+`)",
            R"((?i:https?://|mailto:|www\.)[^\s)<]*)",
            R"([\w.+-]{1,64}@[\w.-]+)",
            R"(([\p{L}\p{M}\p{N}]+(?:['’-][\p{L}\p{M}\p{N}]+)*))",
        }
            .join('|'),
        QRegularExpression::MultilineOption);
    return pattern;
}

bool isProse(QStringView word)
{
    return std::ranges::any_of(word, [](QChar character) { return character.isLower(); })
           && std::ranges::none_of(word, [](QChar character) { return character.isNumber(); });
}

std::string spelling(const QString &word)
{
    return Unicode::normalized(word).toStdString();
}

}

QFuture<SpellChecker> SpellChecker::french()
{
    static const QFuture<SpellChecker> checker = QtConcurrent::run(&SpellChecker::read, QString("fr_FR"));
    return checker;
}

SpellChecker SpellChecker::read(const QString &language)
{
    const auto locate = [&](const QString &extension) {
        return QFile::encodeName(
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, "hunspell/" + language + extension));
    };
    const QByteArray affixes = locate(".aff");
    const QByteArray words = locate(".dic");
    SpellChecker checker;
    if (!affixes.isEmpty() && !words.isEmpty())
        checker.m_dictionary = std::make_shared<Hunspell>(affixes.constData(), words.constData());
    return checker;
}

QList<TextRange> SpellChecker::misspellings(const QString &text, TextRange part) const
{
    Search search(*this, text, part);
    while (!search.goOn(std::chrono::milliseconds::max())) {
    }
    return search.faults();
}

SpellChecker::Search::Search(const SpellChecker &checker, const QString &text, TextRange part)
    : m_dictionary(checker.m_dictionary)
    , m_part(part)
    // From the very start: only what precedes a word tells whether it lies in a formula.
    , m_tokens(tokens().globalMatch(text))
    , m_over(!m_dictionary)
{
}

bool SpellChecker::Search::goOn(std::chrono::milliseconds length)
{
    // The clock is read once every so many tokens.
    constexpr int tokensBetweenLooks = 256;
    QElapsedTimer clock;
    clock.start();
    for (int count = 1; !m_over; ++count) {
        if (!m_tokens.hasNext()) {
            m_over = true;
            break;
        }
        const QRegularExpressionMatch token = m_tokens.next();
        if (token.capturedStart() > m_part.end()) {
            m_over = true;
            break;
        }
        if (token.capturedEnd() >= m_part.start && isProse(token.capturedView(1))
            && !m_dictionary->spell(spelling(token.captured(1))))
            m_faults.append({token.capturedStart(), token.capturedLength()});
        if (count % tokensBetweenLooks == 0 && clock.elapsed() >= length.count())
            break;
    }
    return m_over;
}

QStringList SpellChecker::suggestions(const QString &word) const
{
    if (!m_dictionary)
        return {};
    QStringList words;
    for (const std::string &suggestion : m_dictionary->suggest(spelling(word)))
        words.append(QString::fromStdString(suggestion));
    return words;
}
