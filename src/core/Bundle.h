#pragma once

#include <QString>

#include <optional>

/// The folder of files that ship with the program: catalogues, icons, the math typesetter.
class Bundle
{
public:
    /// The application's bundle, found once. A program installed without it stops at once.
    [[nodiscard]] static const Bundle &module();

    explicit Bundle(QString folder);

    /// The full path of a file or folder of the bundle, when it exists.
    [[nodiscard]] std::optional<QString> path(const QString &name) const;

    /// The bytes of a file of the bundle; empty when it is missing or unreadable.
    [[nodiscard]] QByteArray contents(const QString &name) const;

private:
    QString m_folder;
};
