#pragma once

#include <QString>
#include <QUuid>

#include <optional>

/// UUIDs as our files spell them: 36 characters, upper case, no braces.
namespace Uuid {

/// The text of a new random UUID.
[[nodiscard]] QString fresh();

[[nodiscard]] QString text(const QUuid &uuid);

/// Accepts either case, and nothing around the 36 characters.
[[nodiscard]] std::optional<QUuid> parse(const QString &text);

}
