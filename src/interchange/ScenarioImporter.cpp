/*
 * Picks a reader by file extension, turns the bytes into a scenario and passes its fields through
 * one final validation. Text formats are first brought to a common encoding. HTML and Word files
 * yield their embedded copy if it still matches the document; otherwise their visible content is
 * converted to Markdown and read as such.
 */
#include "interchange/ScenarioImporter.h"

#include "interchange/ExportPayload.h"
#include "interchange/import/ScenarioJSONReader.h"
#include "interchange/import/ScenarioOfficeReader.h"
#include "interchange/import/ScenarioTableReader.h"
#include "interchange/import/ScenarioTextReader.h"
#include "model/ScenarioError.h"

#include <QFileInfo>

namespace {

Scenario markdown(const QByteArray &bytes)
{
    return ScenarioTextReader::markdown(ScenarioImporter::text(bytes));
}

Scenario csv(const QByteArray &bytes)
{
    return ScenarioTableReader::scenario(ScenarioTableReader::csv(ScenarioImporter::text(bytes)));
}

// Spreadsheets and CSV files are both reduced to a table first, so one table reader interprets
// their rows.
Scenario excel(const QByteArray &bytes)
{
    return ScenarioTableReader::scenario(ScenarioOfficeReader::spreadsheet(bytes));
}

// The same decoded text serves both attempts, so the fallback reads exactly the page whose copy
// was refused.
Scenario html(const QByteArray &bytes)
{
    const QString page = ScenarioImporter::text(bytes);
    const std::optional<Scenario> copy = ExportPayload::html(page);
    return copy ? *copy : ScenarioTextReader::markdown(ScenarioOfficeReader::html(page));
}

Scenario word(const QByteArray &bytes)
{
    const std::optional<Scenario> copy = ExportPayload::word(bytes);
    return copy ? *copy : ScenarioTextReader::markdown(ScenarioOfficeReader::word(bytes));
}

struct Reader
{
    const char *extension;
    Scenario (*read)(const QByteArray &bytes);
};

// Both the list of accepted extensions and the choice of reader come from this table, so one entry
// serves both. Extensions must be in lower case, as the file's own is lowered before the
// comparison.
constexpr Reader readers[] = {
    {"json", ScenarioJSONReader::json},
    {"ldj", ScenarioJSONReader::json},
    {"md", markdown},
    {"markdown", markdown},
    {"csv", csv},
    {"xlsx", excel},
    {"html", html},
    {"htm", html},
    {"docx", word},
};

}

QStringList ScenarioImporter::contentTypes()
{
    QStringList extensions;
    for (const Reader &reader : readers)
        extensions.append(reader.extension);
    return extensions;
}

Scenario ScenarioImporter::decode(const QByteArray &bytes, const QString &filename)
{
    // The raw size is checked before any reader spends time or memory on the bytes.
    Scenario::checkSize(bytes.size());
    // Only what follows the last dot counts: "Cours.v2.DOCX" gives "docx". A name without a dot
    // gives an empty text, which matches no reader.
    const QString extension = QFileInfo(filename).suffix().toLower();
    for (const Reader &reader : readers) {
        // The result is measured without white space: a document too large to save indented is saved that way, and
        // must open again.
        if (extension == reader.extension)
            return Scenario::fromJSON(reader.read(bytes).fields);
    }
    // These formats are written out by hand, so a new kind of file in the table has to be named
    // here too.
    throw ScenarioError::invalid(
        "Format non pris en charge. Choisissez un fichier JSON, LDJ, Markdown, CSV, Excel (.xlsx), HTML ou Word (.docx).");
}
