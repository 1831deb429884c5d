#include "richtext/SpellChecker.h"

#include "core/Unicode.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QtConcurrentRun>

#include <hunspell.hxx>

namespace {

/// Restarts are kept this far apart, so that a search reads little before its part and the list stays short.
constexpr qsizetype restartSpacing = 2000;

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

qsizetype SpellChecker::Restarts::before(qsizetype position) const
{
    return restartBefore(position).position;
}

SpellChecker::Restarts::Restart SpellChecker::Restarts::restartBefore(qsizetype position) const
{
    const auto after = std::ranges::upper_bound(m_restarts, position, {}, &Restart::position);
    return after == m_restarts.begin() ? Restart() : *std::prev(after);
}

void SpellChecker::Restarts::edited(qsizetype position)
{
    m_restarts.removeIf([position](const Restart &restart) { return restart.reach > position; });
}

void SpellChecker::Restarts::add(qsizetype position, qsizetype reach)
{
    const auto at = std::ranges::lower_bound(m_restarts, position, {}, &Restart::position);
    if (at == m_restarts.end() || at->position != position)
        m_restarts.insert(at, {position, reach});
}

SpellChecker::Search::Search(const SpellChecker &checker, const QString &text, TextRange part, Restarts *restarts)
    : m_dictionary(checker.m_dictionary)
    , m_text(text)
    , m_part(part)
    , m_restarts(restarts)
    , m_over(!m_dictionary)
{
    if (restarts) {
        const Restarts::Restart restart = restarts->restartBefore(part.start);
        m_read = m_lastRestart = restart.position;
        m_openPair = restart.reach > restart.position;
    }
    // Only what precedes a word tells whether it lies in a formula: from the start, or from a place that told it.
    m_tokens = tokens().globalMatch(text, m_read);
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
        readBetweenTokens(m_read, token.capturedStart());
        if (token.capturedView().contains('$'))
            m_openPair = false;
        m_read = token.capturedEnd();
        if (token.capturedEnd() >= m_part.start && isProse(token.capturedView(1))
            && !m_dictionary->spell(spelling(token.captured(1))))
            m_faults.append({token.capturedStart(), token.capturedLength()});
        if (count % tokensBetweenLooks == 0 && clock.elapsed() >= length.count())
            break;
    }
    return m_over;
}

/// Between two tokens, each line start is a place to start again from, and a "$" that no token took may have made
/// the tokens before it depend on the text after it.
void SpellChecker::Search::readBetweenTokens(qsizetype from, qsizetype to)
{
    if (!m_restarts)
        return;
    const QStringView text(m_text);
    for (qsizetype index = from; index < to; ++index) {
        const QChar character = text[index];
        if (character == '$') {
            m_openPair = index > from && text[index - 1] == '$';
        } else if (character == '\n' && index + 1 - m_lastRestart >= restartSpacing) {
            m_lastRestart = index + 1;
            m_restarts->add(m_lastRestart, reachOfRestart(m_lastRestart));
        }
    }
}

/// Before a restart, a token ends before its line does, and a failed try at one reads to the line's end, except for a
/// "$$" left open: that looked for its closing "$$" as far as the next "$" and the character after it.
qsizetype SpellChecker::Search::reachOfRestart(qsizetype position)
{
    if (!m_openPair)
        return position;
    if (m_nextDollar < position) {
        m_nextDollar = m_text.indexOf('$', position);
        if (m_nextDollar < 0)
            m_nextDollar = m_text.size();
    }
    return m_nextDollar + 2;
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
