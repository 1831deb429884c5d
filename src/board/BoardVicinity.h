#pragma once

#include "board/BoardLayout.h"

#include <QSet>

/// Which moments and activities of a board have to exist as widgets, by id.
namespace BoardVicinity {

/// Those that reach into this area.
[[nodiscard]] QSet<QString> near(const BoardLayout &layout, const QRect &area);

/// Those that Tab or Shift+Tab can lead to from this item, or from outside when there is none.
[[nodiscard]] QSet<QString> neighbours(const BoardLayout &layout, const std::optional<BoardDrag> &item);

}
