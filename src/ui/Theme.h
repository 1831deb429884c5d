#pragma once

#include <QPalette>

class QWidget;

/// What makes every window ours: style, typeface, colours, French stock texts and plain tooltips.
namespace Theme {

enum class Scheme { Light, Dark };

/// Once, right after the QApplication is made. Windows then follow the desktop's light or dark setting.
void install();

[[nodiscard]] QPalette palette(Scheme scheme);

/// Keeps one window dark, with its menus and sheets, whatever the desktop's setting.
void forceDark(QWidget *window);

/// True when the widget has the focus and the teacher is moving it with the keyboard: time to draw a ring.
[[nodiscard]] bool showsFocus(const QWidget *widget);

}
