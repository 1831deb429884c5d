#pragma once

#include <QKeyEvent>

namespace Keys {

/// Return, or Enter on the keypad, with no modifier held.
[[nodiscard]] inline bool isPlainReturn(const QKeyEvent &event)
{
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
           && !(event.modifiers() & ~Qt::KeypadModifier);
}

}
