#pragma once

#include "board/BoardActions.h"
#include "board/MomentBlock.h"

class GridDashedButton;
class Label;

/// A moment in the grid: the row of its number, title and duration, and the row that adds an activity.
class GridMomentRows : public MomentBlock
{
    Q_OBJECT

public:
    GridMomentRows(QString id, const BoardActions &actions, QWidget *parent);

protected:
    void showPlace() override;
    [[nodiscard]] QMenu *actionsMenu() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QWidget *momentRow();
    [[nodiscard]] QWidget *addActivityRow();

    QString m_id;
    const BoardActions &m_actions;
    Label *m_number = nullptr;
    GridDashedButton *m_add = nullptr;
};
