#pragma once

#include <QStringList>

/// The file names that each importer fuzzer gives, chosen by its input's first byte.
namespace ImportFamilies {

enum Family { Text, Office };

inline const QStringList &names(Family family)
{
    static const QStringList text{"fichier.json", "fichier.md", "fichier.csv", "fichier.html"};
    static const QStringList office{"fichier.xlsx", "fichier.docx"};
    return family == Text ? text : office;
}

}
