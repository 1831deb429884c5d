#pragma once

#include <QProcessEnvironment>

#include <optional>

/// Where the vendors' tools are installed. A program started from the desktop seldom has these folders in its PATH.
namespace CommandLineTools {

/// The first executable file of that name: in the usual folders, then in the tool's own folders (given relative
/// to the home folder), then in /usr/bin and the absolute entries of PATH.
[[nodiscard]] std::optional<QString> find(const QString &name, const QStringList &ownFolders);

/// The PATH to give a tool: the usual folders, then the inherited ones. No entry is empty, which would mean
/// the working folder.
[[nodiscard]] QString searchPath(const QProcessEnvironment &inherited);

}
