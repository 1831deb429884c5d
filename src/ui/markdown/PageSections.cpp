/*
 * Turns a text into a list of HTML pieces, one for each section, reusing those of the previous
 * text, and finds the one run in which two such lists differ.
 */
#include "ui/markdown/PageSections.h"

#include "richtext/RichText.h"

QStringList SectionsHtml::of(const QString &text)
{
    QStringList html;
    QHash<QString, QString> kept;
    for (const QString &section : RichText::sections(text)) {
        const auto known = m_known.constFind(section);
        const QString piece = known != m_known.cend() ? *known : RichText::html(section);
        kept.insert(section, piece);
        html.append(piece);
    }
    // Replacing the cache, rather than adding to it, drops the sections that have left the text.
    m_known = std::move(kept);
    return html;
}

SectionsPatch SectionsPatch::between(const QStringList &shown, const QStringList &wanted)
{
    // Pieces taken from the cache usually share their data, which spares comparing long strings.
    const auto sameAt = [](const QString &left, const QString &right) {
        return left.isSharedWith(right) || left == right;
    };
    qsizetype start = 0;
    while (start < shown.size() && start < wanted.size() && sameAt(shown[start], wanted[start]))
        ++start;
    // Stopping at `start` keeps both ends from claiming the same piece. From a b c d to a x d,
    // start and end are 1: two pieces go, x comes in. From a to a a, end stays 0 and one a is
    // inserted.
    qsizetype end = 0;
    while (end < shown.size() - start && end < wanted.size() - start
           && sameAt(shown[shown.size() - 1 - end], wanted[wanted.size() - 1 - end]))
        ++end;
    return {start, shown.size() - start - end, wanted.sliced(start, wanted.size() - start - end)};
}
