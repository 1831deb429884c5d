#include "board/BoardItem.h"

#include <QContextMenuEvent>
#include <QMenu>

void BoardItem::setPlace(BoardPlace place)
{
    if (std::exchange(m_place, place) != place)
        showPlace();
}

bool BoardItem::event(QEvent *event)
{
    // Something inside wants another height, which is for the layer to give. A layout would pass that on.
    if (event->type() == QEvent::LayoutRequest && !layout())
        updateGeometry();
    return QWidget::event(event);
}

void BoardItem::contextMenuEvent(QContextMenuEvent *event)
{
    actionsMenu()->popup(event->globalPos());
}
