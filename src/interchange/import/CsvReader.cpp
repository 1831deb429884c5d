/*
 * Splits a CSV text into rows of cells in a single pass, after guessing the delimiter from the
 * first line. The reader keeps a view of what is left to read, and each step takes characters off
 * its front. A cell must end at a delimiter, a line end or the end of the text, which is what lets
 * row() go on to the next one; anything else throws.
 */
#include "interchange/import/ScenarioTableReader.h"
#include "model/ScenarioError.h"

namespace {

constexpr QChar quote = u'"';
constexpr QChar lineEnd = u'\n';

QChar delimiterOf(QStringView text)
{
    constexpr QStringView candidates = u",;\t";
    std::array<qsizetype, candidates.size()> counts{};
    bool isQuoted = false;
    for (const QChar character : text) {
        if (character == quote)
            isQuoted = !isQuoted;
        else if (!isQuoted && character == lineEnd)
            break;
        else if (!isQuoted && candidates.contains(character))
            ++counts[candidates.indexOf(character)];
    }
    // The first of equal counts wins, so a text with no candidate in its first line is read with
    // commas. "a;b,c;d" has two semicolons against one comma and is read with semicolons.
    return candidates[std::ranges::max_element(counts) - counts.begin()];
}

class CsvReader
{
public:
    explicit CsvReader(QStringView text)
        : m_rest(text)
        , m_delimiter(delimiterOf(text))
    {
    }

    TableRows rows()
    {
        while (!m_rest.isEmpty())
            m_rows.append(row());
        return m_rows;
    }

private:
    QStringList row()
    {
        QStringList cells;
        do {
            // The count runs over the whole table, not one row, and is checked before the cell is
            // read.
            if (++m_cellCount > ScenarioTableReader::maximumCells)
                throw ScenarioError::invalid("Le tableau contient trop de cellules.");
            cells.append(skip(quote) ? quotedCell() : plainCell());
        } while (skip(m_delimiter));
        skip(lineEnd);
        return cells;
    }

    QString plainCell()
    {
        const auto endsText = [this](QChar next) { return next == m_delimiter || next == lineEnd || next == quote; };
        const QString cell = take(std::ranges::find_if(m_rest, endsText) - m_rest.begin()).toString();
        requireEndOfCell();
        return cell;
    }

    QString quotedCell()
    {
        QString cell;
        while (true) {
            const qsizetype length = m_rest.indexOf(quote);
            if (length < 0)
                throw ScenarioError::invalid("Le CSV contient un champ entre guillemets non terminé.");
            // Takes the text up to the quote and drops the quote. A second quote right after it
            // stands for one in the cell: "a ""b""" gives a "b". Delimiters and line breaks inside
            // the quotes are kept.
            cell += take(length + 1).chopped(1);
            if (!skip(quote))
                break;
            cell += quote;
        }
        while (skip(u' ')) {
        }
        requireEndOfCell();
        return cell;
    }

    void requireEndOfCell() const
    {
        if (m_rest.startsWith(quote))
            throw ScenarioError::invalid(QString("Guillemets invalides dans le CSV, ligne %1.").arg(m_rows.size() + 1));
        // Only a quoted cell can fail here, since a plain one stops at a delimiter, a line end or
        // a quote.
        if (!m_rest.isEmpty() && !m_rest.startsWith(m_delimiter) && !m_rest.startsWith(lineEnd))
            throw ScenarioError::invalid("Caractère inattendu après les guillemets du CSV.");
    }

    QStringView take(qsizetype length) { return std::exchange(m_rest, m_rest.sliced(length)).first(length); }

    /// Passes over the character when it comes next.
    bool skip(QChar character) { return m_rest.startsWith(character) && !take(1).isEmpty(); }

    // A view, so the text given to the constructor must outlive the reader.
    QStringView m_rest;
    QChar m_delimiter;
    TableRows m_rows;
    qsizetype m_cellCount = 0;
};

}

TableRows ScenarioTableReader::csv(const QString &text)
{
    return CsvReader(text).rows();
}
