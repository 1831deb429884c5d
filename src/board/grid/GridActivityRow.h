/*
 * Declares a grid row that computes its height from its width and sets out its own cells, indexed
 * by column.
 */
#pragma once

#include "board/BoardActions.h"
#include "board/grid/GridColumns.h"

class GridActionButton;
class Label;

/// One activity as a row of the grid, each of its fields edited in its cell.
class GridActivityRow : public BoardItem
{
    Q_OBJECT

public:
    GridActivityRow(QString id, const BoardActions &actions, QWidget *parent);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void showPlace() override;
    [[nodiscard]] QMenu *actionsMenu() const override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QWidget *makeButtons();
    [[nodiscard]] QSize cellSize(GridColumns::Column column, const GridColumns &columns) const;
    void placeCells();

    QString m_id;
    // Held by reference, so the actions must outlive the row.
    const BoardActions &m_actions;
    QColor m_tint;
    Label *m_number;
    // Set by makeButtons(), which the constructor calls, and used by showPlace().
    GridActionButton *m_up = nullptr;
    GridActionButton *m_down = nullptr;
    // The constructor fills each entry; the widgets are children of the row, which deletes them.
    std::array<QWidget *, GridColumns::Count> m_cells{};
};
