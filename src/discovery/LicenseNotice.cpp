/*
 * Holds the table of components with their terms, and assembles the full licence text of one of
 * them from files in the bundle. The names in the table double as file names: each package and
 * each common licence leads to one text file.
 */
#include "discovery/LicenseNotice.h"

#include "core/Bundle.h"

const QList<LicenseNotice> &LicenseNotice::all()
{
    // Built on the first call and never changed afterwards, so references into it stay valid and
    // an index always means the same notice. The licence window relies on both. The values of each
    // row follow the order of the structure's fields.
    static const QList<LicenseNotice> notices{
        {"Qt",
         "Fenêtres, réseau, images et traductions",
         "LGPL 3",
         {"libqt6core6", "libqt6svg6", "libqt6quick6", "libqt6webchannel6", "qt6-translations-l10n"},
         {"LGPL-3", "GPL-3", "GPL-2"}},
        {"Qt WebEngine et Chromium",
         "Pages d’aide, formules et lecture des PDF",
         "LGPL 3 et licences de Chromium",
         {"libqt6webenginecore6"},
         {"LGPL-3", "GPL-3", "GPL-2"}},
        {"QCoro", "Attentes sans blocage", "MIT", {"libqcoro6core0"}, {}},
        {"QtKeychain", "Trousseau du bureau", "BSD", {"libqt6keychain1"}, {}},
        {"libsecret", "Accès au trousseau du bureau", "LGPL 2.1 ou ultérieure", {"libsecret-1-0"}, {"LGPL-2.1"}},
        {"JSON for Modern C++", "Lecture stricte du JSON", "MIT", {"nlohmann-json3-dev"}, {}},
        {"ICU", "Texte Unicode et tri", "Unicode (MIT)", {"libicu"}, {}},
        {"zlib", "Fichiers compressés", "zlib", {"zlib1g"}, {}},
        {"OpenSSL", "Signatures et chiffrement", "Apache 2.0", {"libssl3"}, {"Apache-2.0"}},
        {"libxml2", "Lecture du HTML", "MIT", {"libxml2"}, {}},
        {"Hunspell",
         "Correction orthographique",
         "MPL 1.1, GPL 2 ou LGPL 2.1",
         {"libhunspell"},
         {"MPL-1.1", "LGPL-2.1"}},
        {"Dictionnaire français classique", "Orthographe française", "MPL 2.0", {"hunspell-fr-classical"}, {"MPL-2.0"}},
        {"KaTeX", "Composition des formules", "MIT", {"libjs-katex"}, {}},
        {"Bootstrap Icons", "Icônes", "MIT", {"bootstrap-icons"}, {}},
        {"Inter", "Police de caractères", "SIL Open Font License 1.1", {"fonts-inter"}, {}},
        {"DejaVu", "Police à chasse fixe", "Licence libre de Bitstream Vera", {"fonts-dejavu-core"}, {}},
    };
    return notices;
}

QString LicenseNotice::fullText() const
{
    // Puts a heading over the text of one file. An empty file is treated like a missing one, so a
    // gap shows up as a notice under its heading instead of vanishing.
    const auto section = [](const QString &heading, const QString &file) {
        const QByteArray text = Bundle::module().contents(file);
        return "── " + heading + " ──\n\n"
               + (text.isEmpty() ? QString("Ce texte manque dans cette installation de Trevalune.\n")
                                 : QString::fromUtf8(text));
    };
    QStringList sections;
    // Package texts come first, then the common licences they refer to. Hunspell thus gives three
    // sections: `Licenses/libhunspell.txt`, `Licenses/common/MPL-1.1.txt` and
    // `Licenses/common/LGPL-2.1.txt`. With no common licences, as for KaTeX, only the package
    // texts remain.
    for (const QString &package : packages)
        sections.append(section(package, "Licenses/" + package + ".txt"));
    for (const QString &license : commonLicenses)
        sections.append(section("Licence " + license, "Licenses/common/" + license + ".txt"));
    return sections.join("\n\n");
}
