#pragma once

class QWidget;

/// The parts of a card or a row by which it is dragged.
namespace BoardHandle {

/// Makes a widget, with all that it holds except its text fields, a handle of the item that it belongs to.
void attach(QWidget *widget);

/// True when a press on this widget may turn into a drag.
[[nodiscard]] bool covers(const QWidget *widget);

}
