#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

/// Keeps windows and sheets whole on the screen that the teacher works on, however small or scaled it is: none
/// opens larger than the screen's free area, nor with its title bar off it. A window keeps its own minimum size
/// wherever the screen can hold it; where it cannot, the minimum gives way to the screen, and the content that no
/// longer fits scrolls.
namespace ScreenRoom {

/// The free area of the screen that the window opens on, less the frame that the window manager adds around it.
[[nodiscard]] QRect of(const QWidget *window);

/// Brings the window's sizes within the room: its minimum, a fixed size, and its size. Content laid out wider or
/// taller than the room is put in an area that scrolls.
void fit(QWidget *window);

/// Places a window that has not been shown yet in the middle of the room, fitted to it, and a little lower and to
/// the right of a window of its kind that is there already.
void placeInMiddle(QWidget *window);

/// Moves a window as near as it can be to being centred on `centre`, keeping it whole inside the room.
void placeAround(QWidget *window, QPoint centre);

/// An area that holds `content` at the size that it asks for, and scrolls only in a direction in which it is given
/// less: for a part of a window that a small screen may not leave room for.
[[nodiscard]] QWidget *scrollingWhenCramped(QWidget *content);

}
