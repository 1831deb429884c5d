#pragma once

#include "ui/HoverButton.h"

/// The dashed card that ends the list and the columns.
class AddMomentCard : public HoverButton
{
    Q_OBJECT

public:
    explicit AddMomentCard(QWidget *parent);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintFace(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override;
};
