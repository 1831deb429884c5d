#pragma once

#include "FuzzInput.h"
#include "interchange/package/ZipWriter.h"

#include <QStringList>

/// The kinds of file that each importer fuzzer reads, chosen by its input's first byte.
namespace ImportFamilies {

enum Family { Text, Office };

struct Kind
{
    QString name;
    /// When there are some, the input holds these parts of a package, cut at zero bytes, and not the file itself:
    /// mutations then reach the XML, which a checksum would otherwise refuse. An empty part is left out.
    QStringList parts;

    [[nodiscard]] QByteArray file(const QByteArray &input) const
    {
        if (parts.isEmpty())
            return input;
        const QList<QByteArray> contents = FuzzInput::parts(input, parts.size());
        QList<ZipWriter::Entry> entries;
        for (qsizetype index = 0; index < parts.size(); ++index) {
            if (!contents[index].isEmpty())
                entries.append({parts[index], contents[index]});
        }
        return ZipWriter::archive(entries, ZipWriter::Method::stored);
    }
};

inline const QList<Kind> &kinds(Family family)
{
    static const QStringList workbook{"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml",
                                      "xl/worksheets/sheet1.xml"};
    static const QStringList document{"word/document.xml", "word/styles.xml"};
    static const QList<Kind> text{{"fichier.json"}, {"fichier.md"}, {"fichier.csv"}, {"fichier.html"}};
    static const QList<Kind> office{
        {"fichier.xlsx"}, {"fichier.docx"}, {"fichier.xlsx", workbook}, {"fichier.docx", document}};
    return family == Text ? text : office;
}

}
