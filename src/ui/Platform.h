#pragma once

#include <QIcon>
#include <QString>

namespace Platform {

[[nodiscard]] QIcon appIcon();

/// Adapts one of our own texts to this desktop: "ce Mac" becomes "cet ordinateur", "⇧⌘M" becomes "Ctrl+Maj+M".
/// For showing only; stored and transmitted values never change.
[[nodiscard]] QString wording(QString text);

}
