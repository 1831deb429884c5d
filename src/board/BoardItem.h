#pragma once

#include <QWidget>

class QMenu;

/// Where a moment stands among the moments, or an activity among those of its moment.
struct BoardPlace
{
    qsizetype index = 0;
    qsizetype count = 0;

    [[nodiscard]] bool canMoveUp() const { return index > 0; }
    [[nodiscard]] bool canMoveDown() const { return index + 1 < count; }

    bool operator==(const BoardPlace &) const = default;
};

/// What shows one moment or one activity on the board. Its layer gives it a frame and tells it its place.
class BoardItem : public QWidget
{
public:
    using QWidget::QWidget;

    [[nodiscard]] BoardPlace place() const { return m_place; }
    void setPlace(BoardPlace place);

protected:
    virtual void showPlace() {}

    /// What can be done to the item, ready to pop up.
    [[nodiscard]] virtual QMenu *actionsMenu() const = 0;

    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    BoardPlace m_place;
};
