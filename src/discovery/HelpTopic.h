#pragma once

#include <QList>
#include <QString>

#include <optional>

/// One page of the help. Its slug names its file and is the anchor of its first heading.
enum class HelpTopic { Start, Board, Formatting, Interchange, Assistant, Account, Shortcuts };

namespace HelpTopics {

/// In the order of the help window's list.
[[nodiscard]] const QList<HelpTopic> &all();

[[nodiscard]] QString slug(HelpTopic topic);
[[nodiscard]] QString title(HelpTopic topic);
[[nodiscard]] QString icon(HelpTopic topic);

[[nodiscard]] std::optional<HelpTopic> withSlug(const QString &slug);

/// The page's HTML, as the bundle holds it; a short French notice when it is missing.
[[nodiscard]] QString page(HelpTopic topic);

}
