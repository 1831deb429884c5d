#pragma once

#include <QString>

#include <optional>

/// Three-way merge of prose: by lines first, then by words where lines collide.
namespace TextMerge {

/// Returns nothing when both sides changed the same words differently.
[[nodiscard]] std::optional<QString> merge(const QString &base, const QString &local, const QString &remote);

}
