#pragma once

#include "board/ChoiceButton.h"

// The small square controls along the top of an activity card.

/// Shows the symbol of the chosen entry.
class ChoiceChip : public ChoiceButton
{
public:
    ChoiceChip(const ActivityChoice &choice, QWidget *parent);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintChoice(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override;
};

/// Shows the badge of the learning type.
class TypeChip : public ChoiceChip
{
public:
    TypeChip(const Binding<Activity> &activity, QWidget *parent);

protected:
    void paintChoice(QPainter &painter) override;
};

/// Shows the digit of the AIAS level, or sparkles while there is none.
class AIASChip : public ChoiceChip
{
public:
    AIASChip(const Binding<Activity> &activity, QWidget *parent);

protected:
    void paintChoice(QPainter &painter) override;
};

/// Opens the competency picker.
class CompetencyChip : public HoverButton
{
public:
    CompetencyChip(const Binding<Activity> &activity, QWidget *parent);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintFace(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override;
};
