#include "richtext/SpellChecker.h"

#include "core/Unicode.h"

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
    if (!m_dictionary)
        return {};
    QList<TextRange> faults;
    // From the very start: only what precedes a word tells whether it lies in a formula.
    for (const QRegularExpressionMatch &token : tokens().globalMatch(text)) {
        if (token.capturedStart() > part.end())
            break;
        if (token.capturedEnd() >= part.start && isProse(token.capturedView(1))
            && !m_dictionary->spell(spelling(token.captured(1))))
            faults.append({token.capturedStart(), token.capturedLength()});
    }
    return faults;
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
