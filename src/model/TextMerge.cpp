/*
 * Merges two edited versions of a text against their common base. `merge` answers at once when a
 * side is unchanged or both agree, then tries a `TokenMerge` on lines and, if that gives nothing,
 * another on words. Each attempt numbers the tokens, compares each side with the base through
 * `TextDiff`, sorts the changes of both sides by base position and settles them group by group.
 * Tokens are views into the caller's strings, which must outlive the attempt.
 */
#include "model/TextMerge.h"

#include "core/Unicode.h"
#include "model/TextDiff.h"

#include <QHash>

#include <algorithm>
#include <span>

namespace {

/// Consecutive pieces of a text, which together give it back exactly.
using Tokens = QList<QStringView>;

/// Each line keeps its line break.
Tokens lines(const QString &text)
{
    Tokens tokens;
    const QStringView view = text;
    qsizetype start = 0;
    for (qsizetype end = 1; end <= view.size(); ++end) {
        // The end of the text is tested first, which keeps the two-character slice in range and
        // closes a last line that has no break. In "a\r\nb" the cut after "\r" is skipped because
        // "\n" follows, which gives "a\r\n" and "b".
        if (end == view.size() || (Unicode::isLineBreak(view[end - 1]) && view.sliced(end - 1, 2) != u"\r\n")) {
            tokens.append(view.sliced(start, end - start));
            start = end;
        }
    }
    return tokens;
}

/// Words and runs of white space, in turn.
Tokens words(const QString &text)
{
    Tokens tokens;
    // Going by graphemes keeps a letter and its combining marks in one token. The pieces touch, so
    // a token grows by moving the end of its view.
    for (const QStringView character : Unicode::graphemes(text)) {
        if (!tokens.isEmpty() && tokens.last().front().isSpace() == character.front().isSpace())
            tokens.last() = QStringView(tokens.last().begin(), character.end());
        else
            tokens.append(character);
    }
    return tokens;
}

/// What one side puts in place of a range of base tokens.
struct Change : TextDiff::Hunk
{
    bool local = false;
    QString text;
};

bool collide(const Change &first, const Change &second)
{
    // Changes of one side come from a single diff and do not overlap.
    if (first.local == second.local)
        return false;
    // The strict comparisons below would miss two insertions at the same place, as 3 < 3 is false.
    if (first.isInsertion() && second.isInsertion())
        return first.start == second.start;
    // An insertion at either edge of a range stays clear of it.
    return first.start < second.end && second.start < first.end;
}

QString joined(const Tokens &tokens, qsizetype start, qsizetype end)
{
    // An empty range may start past the last token, so it must not be indexed.
    return start < end ? QStringView(tokens[start].begin(), tokens[end - 1].end()).toString() : QString();
}

/// One attempt at a merge, with one way of cutting the texts.
class TokenMerge
{
public:
    TokenMerge(Tokens base, const Tokens &local, const Tokens &remote)
        : m_base(std::move(base))
    {
        addChanges(local, true);
        addChanges(remote, false);
        // An insertion sorts before a replacement that starts at the same token: (3, 3) comes
        // before (3, 5).
        std::ranges::stable_sort(m_changes, {},
                                 [](const Change &change) { return std::pair(change.start, change.end); });
    }

    [[nodiscard]] std::optional<QString> result() const
    {
        QString merged;
        qsizetype cursor = 0;
        for (Group rest = m_changes; !rest.empty();) {
            const Group group = leadingGroup(rest);
            const std::optional<QString> text = resolve(group);
            // One unsettled group voids the whole attempt, so the fall back to words recuts the
            // entire text and not just this place.
            if (!text)
                return std::nullopt;
            merged += joined(m_base, cursor, group.front().start) + *text;
            cursor = endOf(group);
            rest = rest.subspan(group.size());
        }
        return merged + joined(m_base, cursor, m_base.size());
    }

private:
    /// Changes that must be settled together.
    using Group = std::span<const Change>;

    QList<int> numbered(const Tokens &tokens)
    {
        QList<int> numbers;
        for (const QStringView token : tokens) {
            // A new token is inserted with 0 before the size is read, so numbers start at 1 and 0
            // can only mean "new". The table is shared by the base and both sides, without which
            // their numbers could not be compared.
            int &number = m_numbers[Unicode::normalized(token.toString())];
            if (number == 0)
                number = int(m_numbers.size());
            numbers.append(number);
        }
        return numbers;
    }

    void addChanges(const Tokens &side, bool local)
    {
        for (const TextDiff::Hunk &hunk : TextDiff::hunks(numbered(m_base), numbered(side)))
            m_changes.push_back({hunk, local, joined(side, hunk.sideStart, hunk.sideEnd)});
    }

    // The next change is tested against each member, not just the last. With a local change over
    // 0–10 and remote ones over 1–2 and 5–6, the third collides only with the first, yet all three
    // belong together.
    static Group leadingGroup(Group changes)
    {
        std::size_t size = 1;
        const auto collidesWithNext = [&](const Change &member) { return collide(member, changes[size]); };
        while (size < changes.size() && std::ranges::any_of(changes.first(size), collidesWithNext))
            ++size;
        return changes.first(size);
    }

    // The last change need not reach furthest: in a group of 0–10, 1–2 and 5–6 the end is 10.
    static qsizetype endOf(Group group) { return std::ranges::max_element(group, {}, &Change::end)->end; }

    [[nodiscard]] std::optional<QString> resolve(Group group) const
    {
        if (group.size() == 1)
            return group.front().text;
        // Both versions span the same base range, untouched tokens included, so they can be
        // compared as whole texts.
        const QString local = version(group, true);
        const QString remote = version(group, false);
        if (Unicode::equal(local, remote))
            return local;
        // Insertions at one place replace nothing, so both are kept, the local one first.
        if (std::ranges::all_of(group, &Change::isInsertion))
            return local + remote;
        return std::nullopt;
    }

    /// The base range that the group covers, as one side has it.
    [[nodiscard]] QString version(Group group, bool local) const
    {
        QString text;
        qsizetype cursor = group.front().start;
        for (const Change &change : group) {
            if (change.local == local) {
                text += joined(m_base, cursor, change.start) + change.text;
                cursor = change.end;
            }
        }
        return text + joined(m_base, cursor, endOf(group));
    }

    Tokens m_base;
    QHash<QString, int> m_numbers;
    std::vector<Change> m_changes;
};

}

std::optional<QString> TextMerge::merge(const QString &base, const QString &local, const QString &remote)
{
    if (Unicode::equal(local, remote) || Unicode::equal(remote, base))
        return local;
    if (Unicode::equal(local, base))
        return remote;
    if (std::optional<QString> merged = TokenMerge(lines(base), lines(local), lines(remote)).result())
        return merged;
    return TokenMerge(words(base), words(local), words(remote)).result();
}
