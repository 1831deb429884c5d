#pragma once

#include "ui/HoverButton.h"

class AssistantPaneState;

/// Names the model in use, and offers the provider's other models and the other saved services.
class ModelMenuButton : public HoverButton
{
    Q_OBJECT

public:
    explicit ModelMenuButton(AssistantPaneState &state, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintFace(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override { return 4; }

private:
    void showChoice();
    void openMenu();

    AssistantPaneState &m_state;
};
