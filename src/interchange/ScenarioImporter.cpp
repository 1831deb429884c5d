#include "interchange/ScenarioImporter.h"

#include "model/ScenarioError.h"

#include <QFileInfo>

QStringList ScenarioImporter::contentTypes()
{
    return {"json", "ldj", "md", "markdown", "csv", "xlsx", "html", "htm", "docx"};
}

Scenario ScenarioImporter::decode(const QByteArray &bytes, const QString &filename)
{
    Scenario::checkSize(bytes.size());
    const QString extension = QFileInfo(filename).suffix().toLower();
    if (extension == "json" || extension == "ldj")
        return Scenario::decode(bytes, Validation::Lenient);
    throw ScenarioError::invalid(
        "Format non pris en charge. Choisissez un fichier JSON, LDJ, Markdown, CSV, Excel (.xlsx), HTML ou Word (.docx).");
}
