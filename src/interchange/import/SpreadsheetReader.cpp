/*
 * Finds the first worksheet of an .xlsx package whose header names a scenario's columns, and
 * returns its rows as text. The workbook's tabs give the order of the sheets, and its
 * relationships lead from each tab to a part of the package. Shared strings are loaded before any
 * sheet, since cells refer to them by position. One reader then takes the sheets in turn, so those
 * passed over still count towards its limits. Whatever breaks a limit or a reference throws, and
 * no partial table is returned.
 */
#include "core/Unicode.h"
#include "interchange/import/ImportValues.h"
#include "interchange/import/ScenarioOfficeReader.h"
#include "interchange/import/ScenarioTableReader.h"
#include "interchange/package/OfficePackage.h"
#include "interchange/package/SafeMarkup.h"
#include "model/ScenarioError.h"

#include <QDir>

namespace {

constexpr qsizetype maximumRows = 100'000;
constexpr qsizetype maximumColumns = 4096;

constexpr auto sharedStringsPart = "xl/sharedStrings.xml";

void require(bool condition, const char *message)
{
    if (!condition)
        throw ScenarioError::invalid(message);
}

// Formatting inside a cell splits its text into several runs, so they are joined with nothing
// between them.
QString textRuns(const XmlNode &node)
{
    QString text;
    node.forEachOutermost(u"t", [&](const XmlNode &run) { text += run.text(); });
    return text;
}

/// The part that each relationship leads to, by its id, for those that lead to a worksheet of the package. Of two
/// relationships with one id, the first is the one.
QHash<QString, QString> worksheetParts(const ImportZip::Files &package)
{
    QHash<QString, QString> parts;
    QSet<QString> seen;
    for (const XmlNode &relationship :
         SafeMarkup::xml(package[OfficePackage::workbookRelationships]).descendants(u"Relationship")) {
        const QString id = relationship.attribute(u"Id");
        const QString target = Unicode::normalized(relationship.attribute(u"Target")); // As the package's names are.
        const bool isFirst = !seen.contains(id);
        // Recorded before the checks below, so that an id first used for something else can't be
        // taken over by a later worksheet.
        seen.insert(id);
        // A target starting with "/" counts from the root of the package, any other from "xl/":
        // "/xl/worksheets/a.xml" and "worksheets/a.xml" both give "xl/worksheets/a.xml". Cleaning
        // the path resolves "..", so that it can be compared with the package's names.
        if (isFirst && relationship.attribute(u"Type").endsWith("/worksheet")
            && relationship.attribute(u"TargetMode") != "External")
            parts.insert(id, QDir::cleanPath(target.startsWith('/') ? target.sliced(1) : "xl/" + target));
    }
    return parts;
}

/// In the order of the workbook's tabs, each once however many tabs point to it.
QStringList sheetParts(const ImportZip::Files &package)
{
    const QHash<QString, QString> parts = worksheetParts(package);
    QStringList paths;
    QSet<QString> listed;
    for (const XmlNode &sheet : SafeMarkup::xml(package[OfficePackage::workbook]).descendants(u"sheet")) {
        const auto part = parts.find(sheet.attribute(u"id"));
        // A tab is passed over when its id leads to no worksheet or its part is absent from the
        // package.
        if (part != parts.end() && package.contains(*part) && !listed.contains(*part)) {
            listed.insert(*part);
            paths.append(*part);
        }
    }
    return paths;
}

// An empty item keeps its place, as cells refer to strings by position. A workbook may lack this
// part altogether, which gives an empty list.
QStringList sharedStrings(const ImportZip::Files &package)
{
    if (!package.contains(sharedStringsPart))
        return {};
    QStringList strings;
    SafeMarkup::xml(package[sharedStringsPart]).forEachOutermost(u"si", [&](const XmlNode &item) {
        strings.append(textRuns(item));
    });
    return strings;
}

/// From 0: "C7" gives 2.
qsizetype columnOf(const QString &reference)
{
    static const QRegularExpression cell(QRegularExpression::anchoredPattern("([A-Za-z]{1,3})[1-9][0-9]*"));
    const std::optional<QStringList> letters = ImportValues::captures(cell, reference);
    require(letters.has_value(), "Référence de cellule Excel invalide.");
    // Letters are digits from 1 to 26, with no zero: "AB" is 1 × 26 + 2 = 28, so index 27. Three
    // letters at most keep the number far from overflow; the caller checks it against the column
    // limit.
    qsizetype number = 0;
    for (const QChar letter : letters->first().toUpper())
        number = number * 26 + (letter.unicode() - u'A' + 1);
    return number - 1;
}

/// Reads the sheets of one workbook, against limits that hold for all of them together.
class SheetReader
{
public:
    explicit SheetReader(QStringList sharedStrings)
        : m_sharedStrings(std::move(sharedStrings))
    {
    }

    TableRows rows(const XmlNode &sheet)
    {
        TableRows kept;
        for (const XmlNode &data : sheet.outermost(u"sheetData")) {
            for (const XmlNode &element : data.children(u"row")) {
                // Counted before the row is read, so blank rows use up the limit although they are
                // not kept.
                require(++m_rowCount <= maximumRows, "Le classeur contient trop de lignes.");
                if (const QStringList cells = row(element); !ScenarioTableReader::isBlank(cells))
                    kept.append(cells);
            }
        }
        return kept;
    }

private:
    QStringList row(const XmlNode &element)
    {
        QStringList cells;
        for (const XmlNode &cell : element.children(u"c")) {
            const QString reference = cell.attribute(u"r");
            // A cell without a reference stands right after the one before it.
            const qsizetype column = reference.isEmpty() ? cells.size() : columnOf(reference);
            // Columns must rise along the row: a repeated or backward reference is refused, as its
            // place is already filled.
            require(column >= cells.size() && column < maximumColumns, "Colonnes Excel invalides ou trop nombreuses.");
            // Counts the gap as well as the cell. After A alone, "D7" is column 3 and adds 3 + 1 -
            // 1 = 3 cells: B, C and D. The check comes before the resize, so a far reference can't
            // claim the memory first.
            m_cellCount += column + 1 - cells.size();
            require(m_cellCount <= ScenarioTableReader::maximumCells,
                    "Le classeur contient trop de cellules, y compris les cellules vides intermédiaires.");
            cells.resize(column);
            cells.append(text(cell));
            // A shared string is stored once, but every cell that shows it ends up with a copy.
            ImportZip::checkUnpackedSize(m_textBytes += cells.last().toUtf8().size());
        }
        return cells;
    }

    [[nodiscard]] QString text(const XmlNode &cell) const
    {
        const QString type = cell.attribute(u"t");
        if (type == u"inlineStr")
            return textRuns(cell);
        if (type == u"e")
            throw ScenarioError::invalid("Le classeur contient une cellule en erreur (" + cell.attribute(u"r") + ").");
        const QList<XmlNode> values = cell.children(u"v");
        // The stored value is what is read, so a formula gives its last result. A cell with no
        // value gives an empty text.
        const QString value = values.isEmpty() ? QString() : values.first().text();
        return type == u"s" ? sharedString(value) : value;
    }

    [[nodiscard]] QString sharedString(const QString &number) const
    {
        bool isNumber = false;
        const qsizetype index = number.toLongLong(&isNumber);
        // A failed conversion yields 0, which would pass for the first string without `isNumber`.
        // `toLongLong` also ignores white space around the number, hence the comparison with the
        // trimmed text.
        require(isNumber && number == number.trimmed() && index >= 0 && index < m_sharedStrings.size(),
                "Texte partagé Excel introuvable.");
        return m_sharedStrings[index];
    }

    QStringList m_sharedStrings;
    qsizetype m_rowCount = 0;
    qsizetype m_cellCount = 0;
    qsizetype m_textBytes = 0;
};

}

TableRows ScenarioOfficeReader::spreadsheet(const QByteArray &bytes)
{
    const ImportZip::Files package = ImportZip::files(bytes);
    // `sheetParts` reads both parts without looking whether they exist, so this check has to come
    // first.
    require(package.contains(OfficePackage::workbook) && package.contains(OfficePackage::workbookRelationships),
            "Ce fichier n’est pas un classeur Excel .xlsx reconnu.");
    const QStringList sheets = sheetParts(package);
    SheetReader reader(sharedStrings(package));
    for (const QString &path : sheets) {
        const TableRows rows = reader.rows(SafeMarkup::xml(package[path]));
        // The header must be the first row that isn't blank; a sheet with a line of text above its
        // header is passed over.
        if (!rows.isEmpty() && ScenarioTableReader::hasScenarioColumns(rows.first()))
            return rows;
    }
    throw ScenarioError::invalid("Aucune feuille ne contient les colonnes d’un scénario Trevalune.");
}
