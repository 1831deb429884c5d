#pragma once

class QWidget;

/// What the application does to any of its windows.
namespace Windows {

/// Shows the window, even a minimised one, and gives it the keyboard.
void bringToFront(QWidget *window);

/// The sheet or the file dialog that blocks the window; null when there is none.
[[nodiscard]] QWidget *sheetOf(const QWidget *window);

/// Has the focused field write what it holds back until it loses the focus, such as a half-typed duration.
/// The field keeps the focus.
void commitPendingEdit();

}
