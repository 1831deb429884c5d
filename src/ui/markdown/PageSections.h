#pragma once

#include <QHash>
#include <QStringList>

/// The HTML of each section of a text (`RichText::sections`), of which only those that a change brought are read:
/// the sections of the last text are kept.
class SectionsHtml
{
public:
    [[nodiscard]] QStringList of(const QString &text);

private:
    QHash<QString, QString> m_known; ///< By their source.
};

/// How a page's sections become others: the `removed` sections from `start` on give way to `inserted`.
struct SectionsPatch
{
    qsizetype start = 0;
    qsizetype removed = 0;
    QStringList inserted;

    /// Keeps the longest common beginning and end.
    [[nodiscard]] static SectionsPatch between(const QStringList &shown, const QStringList &wanted);
};
