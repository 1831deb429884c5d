#pragma once

#include "richtext/TextRange.h"

#include <QString>

/// Keeps a selection on the same words when the text changes under it.
namespace TextSelectionShift {

/// An end that lay in the part that changed moves to the end of what replaced it.
[[nodiscard]] TextRange adjusted(TextRange range, const QString &from, const QString &to);

}
