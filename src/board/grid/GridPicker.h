#pragma once

#include "board/ChoiceButton.h"

/// A menu in a cell of the grid: one line of text and a chevron.
class GridPicker : public ChoiceButton
{
public:
    GridPicker(const ActivityChoice &choice, QWidget *parent);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    /// The face, plain or filled with a pale colour.
    void paintMenuLabel(QPainter &painter, const QString &text, const std::optional<QColor> &fill = std::nullopt);

    void paintChoice(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override;
};

/// The menu of the AIAS level, whose face takes the colour of the level.
class GridAIASPicker : public GridPicker
{
public:
    GridAIASPicker(const Binding<Activity> &activity, QWidget *parent);

protected:
    void paintChoice(QPainter &painter) override;

private:
    [[nodiscard]] QString shownText() const;
};
