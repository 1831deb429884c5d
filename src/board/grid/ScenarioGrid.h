#pragma once

#include "board/BoardActions.h"
#include "board/BoardLayer.h"

/// The board as one wide table: a row per moment, then a row per activity.
class ScenarioGrid : public BoardLayer
{
public:
    ScenarioGrid(const BoardActions &actions, QWidget *parent);

    [[nodiscard]] int cornerRadius(const BoardDrag &drag) const override;

protected:
    [[nodiscard]] MomentBlock *buildMoment(const QString &id) override;
    [[nodiscard]] BoardItem *buildActivity(const QString &id) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QWidget *addMomentRow();

    const BoardActions &m_actions;
};
