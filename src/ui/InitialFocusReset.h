#pragma once

class QWidget;

namespace InitialFocusReset {

/// Has a window or a sheet open with no control focused, where Qt would start editing its first field.
/// It acts once: now if the window has the keyboard, otherwise as soon as it gets it.
void apply(QWidget *window);

}
