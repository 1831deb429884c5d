#pragma once

#include "ui/ActionLabel.h"
#include "ui/ClampedText.h"
#include "ui/HoverButton.h"

/// A full-width button whose title takes as many lines as it needs, after a symbol.
class WrappingButton : public HoverButton
{
    Q_OBJECT

public:
    enum class Look { Suggestion, Link, QuietLink };

    WrappingButton(const ActionLabel &label, Look look, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintFace(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override;

private:
    [[nodiscard]] ClampedText wrapped(int width) const;

    QString m_icon;
    Look m_look;
};
