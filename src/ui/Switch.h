#pragma once

#include "core/Binding.h"
#include "ui/HoverButton.h"

/// A titled row with an on/off switch at its end. It springs back when the binding refuses the write.
class Switch : public HoverButton
{
    Q_OBJECT

public:
    Switch(const QString &title, const Binding<bool> &isOn, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    /// As with a check box, Return is for the sheet's default button.
    [[nodiscard]] bool clicksOnReturn() const override { return false; }
    void nextCheckState() override;
    void paintFace(QPainter &painter) override;

private:
    Binding<bool> m_isOn;
    Fade m_position;
};
