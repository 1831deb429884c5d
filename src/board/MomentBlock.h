#pragma once

#include "board/BoardItem.h"

/// What surrounds a moment's activities: a head above them and a foot below.
/// The activities are not its children. They lie over it, so that each is built on its own when it nears the
/// view, and stays the same widget when it moves to another moment.
class MomentBlock : public BoardItem
{
public:
    using BoardItem::BoardItem;

    [[nodiscard]] QWidget *head() const { return m_head; }
    [[nodiscard]] QWidget *foot() const { return m_foot; }

protected:
    void setParts(QWidget *head, QWidget *foot)
    {
        m_head = head;
        m_foot = foot;
    }

private:
    QWidget *m_head = nullptr;
    QWidget *m_foot = nullptr;
};
