#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// What the application ships or links, and under which terms. The texts come from the Debian packages'
/// copyright files, copied into the bundle when the program is built.
struct LicenseNotice
{
    QString name;
    QString role;    ///< What Trevalune does with it, in a few words.
    QString license; ///< The short name of its terms.
    QStringList packages;
    QStringList commonLicenses; ///< The texts that its copyright files only name.

    /// In the order of the licence window.
    [[nodiscard]] static const QList<LicenseNotice> &all();

    /// Every text, one after the other; a French notice for those that the bundle lacks.
    [[nodiscard]] QString fullText() const;
};
