#pragma once

#include <QStringList>

/// A search as the teacher types it: a text matches when it holds every word, whatever their case and accents.
class SearchWords
{
public:
    explicit SearchWords(const QString &search);

    /// The form in which a searched text is compared: without case and accents, with straight apostrophes.
    [[nodiscard]] static QString folded(const QString &text);

    [[nodiscard]] bool isEmpty() const { return m_words.isEmpty(); }

    /// `text` is already `folded`.
    [[nodiscard]] bool allIn(const QString &text) const;

private:
    QStringList m_words;
};
