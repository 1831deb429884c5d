#pragma once

#include <QStringList>

#include <optional>

/// Recognises the competencies of the catalogue by any name that belongs to only one of them: its id, its code, its
/// label, its code before its label, or its framework before its code.
namespace CompetencyAliases {

/// The ids for a list of such names between commas; nothing when any part of the text is something else.
[[nodiscard]] std::optional<QStringList> ids(const QString &text);

}
