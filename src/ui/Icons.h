#pragma once

#include <QIcon>
#include <QPainter>

/// The tinted symbols, by key. `resources/symbols.json` gives each key its drawing; the id of every
/// pedagogical choice is a key, and an unknown key shows the circle of "undefined".
namespace Icons {

/// The side of the square that a symbol takes to match a text of this size.
[[nodiscard]] int extent(double size);

/// Centred in `rect`.
void paint(QPainter &painter, const QRectF &rect, const QString &key, double size, const QColor &color);

/// For menu items, where it takes the colour of the item's text.
[[nodiscard]] QIcon icon(const QString &key);

}
