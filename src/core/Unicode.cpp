#include "core/Unicode.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QThread>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>

namespace {

const UChar *units(QStringView text)
{
    return text.utf16();
}

constexpr char16_t firstCombiningMark = 0x300;

bool isBelowCombiningMarks(QStringView text)
{
    return std::ranges::all_of(text, [](QChar character) { return character.unicode() < firstCombiningMark; });
}

/// How many units two texts share at their start, or at their end, found a block of units at a time.
qsizetype sharedUnits(QStringView left, QStringView right, bool fromEnd)
{
    constexpr qsizetype block = 2048;
    const qsizetype most = std::min(left.size(), right.size());
    const auto at = [&](QStringView text, qsizetype offset, qsizetype length) {
        return text.data() + (fromEnd ? text.size() - offset - length : offset);
    };
    qsizetype shared = 0;
    while (shared + block <= most && std::memcmp(at(left, shared, block), at(right, shared, block), block * 2) == 0)
        shared += block;
    while (shared < most && *at(left, shared, 1) == *at(right, shared, 1))
        ++shared;
    return shared;
}

Unicode::CommonEnds measuredEnds(QStringView left, QStringView right)
{
    const qsizetype start = sharedUnits(left, right, false);
    return {start, sharedUnits(left.sliced(start), right.sliced(start), true)};
}

/// From what is known to be common at their ends, reading only beyond it.
Unicode::CommonEnds extendedEnds(QStringView left, QStringView right, Unicode::CommonEnds known)
{
    qsizetype start = std::min({known.start, left.size(), right.size()});
    start += sharedUnits(left.sliced(start), right.sliced(start), false);
    const qsizetype end = std::min(known.end, std::min(left.size(), right.size()) - start);
    return {start, end + sharedUnits(left.sliced(start).chopped(end), right.sliced(start).chopped(end), true)};
}

/// True when two different texts cannot be canonically equivalent: where they differ, both hold only characters
/// that are each their own normal form and combine with nothing before them, and what they share around that is
/// the same on both sides. Typing in a long text changes a few characters, so this spares reading all of it.
bool differPlainly(QStringView left, QStringView right, Unicode::CommonEnds ends)
{
    const auto middle = [&](QStringView text) { return text.sliced(ends.start, text.size() - ends.start - ends.end); };
    return isBelowCombiningMarks(middle(left)) && isBelowCombiningMarks(middle(right));
}

/// True when the text is known to be composed already, which nearly every text is.
bool isComposed(const QString &text)
{
    if (isBelowCombiningMarks(text))
        return true;
    UErrorCode status = U_ZERO_ERROR;
    return unorm2_quickCheck(unorm2_getNFCInstance(&status), units(text), int(text.size()), &status) == UNORM_YES;
}

/// `convert` is given a buffer and its size, and returns the size that it needs, as ICU's functions do.
QString converted(const QString &text, const auto &convert)
{
    QString result;
    qsizetype length = text.size();
    // A first pass that lacks room tells how much the second needs.
    while (length > result.size()) {
        UErrorCode status = U_ZERO_ERROR;
        result.resize(length);
        length = convert(reinterpret_cast<UChar *>(result.data()), int(result.size()), &status);
    }
    result.truncate(length);
    return result;
}

/// No language piles this many marks on a letter, and sorting them takes quadratic time.
bool holdsEndlessMarks(const UNormalizer2 *normalizer, QStringView text)
{
    constexpr int mostMarks = 100;
    int marks = 0;
    for (qsizetype index = 0; index < text.size() && marks <= mostMarks;) {
        UChar32 character = 0;
        U16_NEXT(units(text), index, text.size(), character);
        marks = unorm2_hasBoundaryBefore(normalizer, character) ? 0 : marks + 1;
    }
    return marks > mostMarks;
}

/// QString::normalized takes quadratic time on a long text full of accents.
QString normalizedWith(const UNormalizer2 *(*form)(UErrorCode *), const QString &text)
{
    UErrorCode loading = U_ZERO_ERROR;
    const UNormalizer2 *normalizer = form(&loading);
    if (holdsEndlessMarks(normalizer, text))
        return text;
    return converted(text, [&](UChar *buffer, int size, UErrorCode *status) {
        return unorm2_normalize(normalizer, units(text), int(text.size()), buffer, size, status);
    });
}

/// Unlike QString::toCaseFolded, this turns "ß" into "ss".
QString caseFolded(const QString &text)
{
    return converted(text, [&](UChar *buffer, int size, UErrorCode *status) {
        return u_strFoldCase(buffer, size, units(text), int(text.size()), U_FOLD_CASE_DEFAULT, status);
    });
}

int compareCodePoints(QStringView left, QStringView right)
{
    return u_strCompare(units(left), int(left.size()), units(right), int(right.size()), true);
}

/// Given where two texts differ, so that a long text is read once.
bool equivalent(const QString &left, const QString &right, Unicode::CommonEnds ends)
{
    if (ends.start == left.size() && ends.start == right.size())
        return true;
    if (differPlainly(left, right, ends))
        return false;
    return !(isComposed(left) && isComposed(right)) && Unicode::normalized(left) == Unicode::normalized(right);
}

/// A key typed in a long text makes the document, its history and each view that shows the text compare the same
/// two versions of it, each a pass over megabytes. What was found of the last pair of long texts is kept until the
/// event loop turns again, with the texts themselves, so that neither can change or be freed and reused meanwhile.
/// Only the main thread keeps one: it alone has a loop that is sure to turn.
class LastComparison
{
public:
    static constexpr qsizetype shortestRemembered = 64 * 1024;

    static bool isAvailable(const QString &left, const QString &right)
    {
        const QCoreApplication *application = QCoreApplication::instance();
        return std::min(left.size(), right.size()) >= shortestRemembered && application
               && QThread::currentThread() == application->thread();
    }

    static LastComparison &instance()
    {
        static LastComparison last;
        return last;
    }

    Unicode::CommonEnds ends(const QString &left, const QString &right)
    {
        if (!holds(left, right)) {
            hold(left, right);
            m_ends = measuredEnds(left, right);
        }
        return m_ends;
    }

    void know(const QString &left, const QString &right, Unicode::CommonEnds known)
    {
        if (holds(left, right))
            return;
        hold(left, right);
        m_ends = extendedEnds(left, right, known);
    }

    bool equal(const QString &left, const QString &right)
    {
        if (!holds(left, right) || !m_equal)
            m_equal = equivalent(left, right, ends(left, right));
        return *m_equal;
    }

private:
    /// The same buffer, owned rather than borrowed as QString::fromRawData does, and the same units of it.
    static bool isTheVery(const QString &held, const QString &text)
    {
        return held.isSharedWith(text) && held.constData() == text.constData() && held.size() == text.size();
    }

    [[nodiscard]] bool holds(const QString &left, const QString &right) const
    {
        const bool same = isTheVery(m_left, left) && isTheVery(m_right, right);
        const bool swapped = isTheVery(m_left, right) && isTheVery(m_right, left);
        return m_held && (same || swapped);
    }

    void hold(const QString &left, const QString &right)
    {
        if (!m_held)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [this] { forget(); }, Qt::QueuedConnection);
        m_left = left;
        m_right = right;
        m_equal.reset();
        m_held = true;
    }

    void forget()
    {
        m_left.clear();
        m_right.clear();
        m_held = false;
    }

    QString m_left;
    QString m_right;
    Unicode::CommonEnds m_ends;
    std::optional<bool> m_equal;
    bool m_held = false;
};

bool isSpaceOrTab(QChar character)
{
    return character == '\t' || character.category() == QChar::Separator_Space;
}

/// A unit that is a user-perceived character of its own whatever surrounds it, but for a CR before a LF: Latin letters,
/// their marks already composed, the general punctuation and currency signs. No mark, joiner or emoji part joins it.
bool standsAlone(QChar unit)
{
    const char16_t code = unit.unicode();
    return code < 0x300 || (code >= 0x2010 && code < 0x20D0);
}

/// Where the first `count` characters end, when they and the unit after them stand alone: most of what French prose
/// is written with is counted so, without the break rules, which read a long text slowly.
std::optional<qsizetype> endOfPlainCharacters(QStringView units, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count; ++taken) {
        if (end == units.size() || !standsAlone(units[end]))
            return std::nullopt;
        const bool pair = units[end] == '\r' && end + 1 < units.size() && units[end + 1] == '\n';
        end += pair ? 2 : 1;
    }
    if (end < units.size() && !standsAlone(units[end]))
        return std::nullopt;
    return end;
}

/// QTextBoundaryFinder would split a flag that follows an emoji.
icu::LocalUBreakIteratorPointer characterBreaks(QStringView text)
{
    UErrorCode status = U_ZERO_ERROR;
    return icu::LocalUBreakIteratorPointer(ubrk_open(UBRK_CHARACTER, "fr", units(text), int(text.size()), &status));
}

}

bool Unicode::equal(const QString &left, const QString &right)
{
    if (left.isSharedWith(right))
        return true;
    if (LastComparison::isAvailable(left, right))
        return LastComparison::instance().equal(left, right);
    // Texts of different lengths mostly differ, which tells at once.
    if (left == right)
        return true;
    return equivalent(left, right, measuredEnds(left, right));
}

Unicode::CommonEnds Unicode::commonEnds(const QString &left, const QString &right)
{
    if (left.constData() == right.constData() && left.size() == right.size())
        return {left.size(), 0};
    if (LastComparison::isAvailable(left, right))
        return LastComparison::instance().ends(left, right);
    return measuredEnds(left, right);
}

void Unicode::tellCommonEnds(const QString &before, const QString &after, CommonEnds known)
{
    if (LastComparison::isAvailable(before, after))
        LastComparison::instance().know(before, after, known);
}

bool Unicode::precedes(const QString &left, const QString &right)
{
    if (left.isEmpty() || right.isEmpty())
        return !right.isEmpty();
    if (isComposed(left) && isComposed(right))
        return compareCodePoints(left, right) < 0;
    return compareCodePoints(normalized(left), normalized(right)) < 0;
}

QString Unicode::normalized(const QString &text)
{
    return isComposed(text) ? text : normalizedWith(unorm2_getNFCInstance, text);
}

QString Unicode::folded(const QString &text)
{
    QString result = normalizedWith(unorm2_getNFDInstance, caseFolded(text));
    result.removeIf([](QChar character) { return character.category() == QChar::Mark_NonSpacing; });
    return normalized(result);
}

QList<QStringView> Unicode::graphemes(QStringView text)
{
    const icu::LocalUBreakIteratorPointer breaks = characterBreaks(text);
    QList<QStringView> result;
    for (qsizetype start = 0; start < text.size(); start += result.last().size())
        result.append(text.sliced(start, ubrk_next(breaks.getAlias()) - start));
    return result;
}

QString Unicode::prefix(const QString &text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    if (const std::optional<qsizetype> end = endOfPlainCharacters(text, count))
        return text.first(*end);
    const icu::LocalUBreakIteratorPointer breaks = characterBreaks(text);
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count && end < text.size(); ++taken)
        end = ubrk_next(breaks.getAlias());
    return text.first(end);
}

bool Unicode::isLineBreak(QChar character)
{
    const char16_t unit = character.unicode();
    return (unit >= u'\n' && unit <= u'\r') || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

QString Unicode::withLineFeeds(QString text)
{
    // In one pass: QString::replace moves the rest of the text again for every thousand matches.
    qsizetype length = 0;
    QChar previous;
    for (QChar *units = text.data(); const QChar unit : QStringView(text)) {
        if (unit != '\n' || previous != '\r')
            units[length++] = unit == '\r' ? QChar('\n') : unit;
        previous = unit;
    }
    text.truncate(length);
    return text;
}

QString Unicode::trimmedSpaces(const QString &text)
{
    QStringView rest = text;
    while (!rest.isEmpty() && isSpaceOrTab(rest.front()))
        rest = rest.sliced(1);
    while (!rest.isEmpty() && isSpaceOrTab(rest.back()))
        rest.chop(1);
    return rest.size() == text.size() ? text : rest.toString();
}

bool Unicode::isBlank(const QString &text)
{
    return QStringView(text).trimmed().isEmpty();
}

std::optional<QString> Unicode::fromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? std::nullopt : std::optional(std::move(text));
}

QRegularExpression Unicode::pattern(const QString &source, QRegularExpression::PatternOptions options)
{
    return QRegularExpression("(*ANY)" + source, options | QRegularExpression::UseUnicodePropertiesOption);
}
