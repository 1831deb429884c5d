#pragma once

#include <QString>

/// The part of the look that exports and statistics share with the windows.
namespace StudioStyle {

/// The colour of a learning type as 0xRRGGBB, in light and dark alike. An unknown type is "undefined".
[[nodiscard]] quint32 hex(const QString &type);

}
