#pragma once

#include <QString>

/// The Markdown that a reader makes of a document, line after line.
class MarkdownLines
{
public:
    void add(QStringView line = {}) { m_text.append(line).append('\n'); }

    void addHeading(int level, const QString &text) { add(QString(level, '#') + ' ' + text); }
    void addFact(const QString &label, const QString &value) { add("- " + label + ": " + value); }

    /// The form in which a text of a moment is labelled.
    void addQuotation(const QString &label, const QString &value)
    {
        add("> " + label + ":");
        for (const QStringView line : qTokenize(value, u'\n'))
            add("> " + line.toString());
    }

    [[nodiscard]] bool hasTitle() const { return m_text.startsWith("# ") || m_text.contains("\n# "); }
    [[nodiscard]] QString text() const { return m_text.left(m_text.size() - 1); }

private:
    QString m_text;
};
